#pragma once
// A one-page vector picture, SVG (Qt Svg) or PDF (Qt's PDF writer), painted
// in memory and handed back as the file's bytes. Text painted on it stays
// text: the readers can search and copy it.
#include <QBuffer>
#include <QPainter>
#include <QSizeF>
#include <memory>
#include <string>

class QPaintDevice;

namespace lrp {

enum class VectorFormat { Svg, Pdf };

class VectorDocument {
public:
    explicit VectorDocument(VectorFormat format);
    ~VectorDocument();
    VectorDocument(const VectorDocument&) = delete;
    VectorDocument& operator=(const VectorDocument&) = delete;

    // Starts the page, dropping anything painted before: `size` in units of
    // which `unitsPerInch` make an inch (96 for screen pixels, 72 for
    // points). The painter draws in those units, origin top-left.
    QPainter& begin(QSizeF size, int unitsPerInch);
    // Ends the page; the file's bytes. Throws Error when nothing was begun.
    // A PDF is dated SOURCE_DATE_EPOCH when that is set (Error when it is no
    // whole number of seconds), so that it is the same bytes run after run.
    std::string finish();

    VectorFormat format() const { return format_; }

private:
    void end();

    VectorFormat format_;
    QBuffer buffer_;
    QSizeF pageSize_;
    int unitsPerInch_ = 96;
    std::unique_ptr<QPaintDevice> device_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace lrp
