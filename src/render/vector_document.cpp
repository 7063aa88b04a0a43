#include "render/vector_document.hpp"

#include "model/errors.hpp"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace lrp {
namespace {

// The SVG generator sizes its page in whole units; rounding up keeps all of
// the drawing on it.
QSize wholeUnits(QSizeF size) {
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

std::unique_ptr<QPaintDevice> svgDevice(QBuffer& buffer, QSizeF size, int unitsPerInch) {
    auto svg = std::make_unique<QSvgGenerator>();
    svg->setOutputDevice(&buffer);
    svg->setResolution(unitsPerInch);
    svg->setSize(wholeUnits(size));
    svg->setViewBox(QRect(QPoint(0, 0), wholeUnits(size)));
    svg->setTitle("lrpcity");
    return svg;
}

std::unique_ptr<QPaintDevice> pdfDevice(QBuffer& buffer, QSizeF size, int unitsPerInch) {
    auto pdf = std::make_unique<QPdfWriter>(&buffer);
    pdf->setCreator("lrpcity");
    pdf->setTitle("lrpcity");
    pdf->setResolution(unitsPerInch);
    const QSizeF points = size * (72.0 / unitsPerInch);
    // Exact: a size close to a paper format must not be snapped to it.
    pdf->setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
    return pdf;
}

// The generator gives the page's size in millimetres rounded to three
// decimals, which readers round up to one pixel too many; points are exact
// for pixels (three quarters of one) and for points.
void exactSvgSize(QByteArray& svg, QSizeF size, int unitsPerInch) {
    const qsizetype head = svg.indexOf("<svg ");
    const qsizetype viewBox = svg.indexOf("viewBox=", head);
    if (head < 0 || viewBox < 0) return;
    const double toPoints = 72.0 / unitsPerInch;
    const QByteArray exact =
        "<svg width=\"" + QByteArray::number(size.width() * toPoints, 'g', 10) + "pt\" height=\"" +
        QByteArray::number(size.height() * toPoints, 'g', 10) + "pt\"\n ";
    svg.replace(head, viewBox - head, exact);
}

} // namespace

VectorDocument::VectorDocument(VectorFormat format) : format_(format) {}

VectorDocument::~VectorDocument() {
    end();
}

void VectorDocument::end() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    device_.reset();
    if (buffer_.isOpen()) buffer_.close();
}

QPainter& VectorDocument::begin(QSizeF size, int unitsPerInch) {
    end();
    pageSize_ = QSizeF(wholeUnits(size));
    unitsPerInch_ = unitsPerInch;
    buffer_.setData(QByteArray());
    buffer_.open(QIODevice::WriteOnly);
    device_ = format_ == VectorFormat::Svg ? svgDevice(buffer_, size, unitsPerInch)
                                           : pdfDevice(buffer_, size, unitsPerInch);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get()))
        throw withEnglish(Error("Impossible de créer le dessin vectoriel"),
                          "the vector drawing cannot be started");
    return *painter_;
}

std::string VectorDocument::finish() {
    if (!painter_)
        throw withEnglish(Error("Aucun dessin vectoriel n'a été commencé"),
                          "no vector drawing was started");
    end();
    QByteArray bytes = buffer_.data();
    if (format_ == VectorFormat::Svg) exactSvgSize(bytes, pageSize_, unitsPerInch_);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace lrp
