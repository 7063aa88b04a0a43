#include "render/vector_document.hpp"

#include "model/errors.hpp"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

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

// Year 9999's last second: a PDF date has four year digits.
constexpr long long kLatestDate = 253402300799;

// The reproducible-builds convention: SOURCE_DATE_EPOCH, when set, is the
// time every output is dated, so that two runs give the same bytes. A value
// that is no such time is refused rather than ignored.
std::optional<std::time_t> sourceDateEpoch() {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (!text || !*text) return std::nullopt;
    const std::string_view value(text);
    long long seconds = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error != std::errc() || end != value.data() + value.size() || seconds < 0 ||
        seconds > kLatestDate) {
        Error refused("SOURCE_DATE_EPOCH invalide");
        refused.setDetail("SOURCE_DATE_EPOCH: expected a whole number of seconds since "
                          "1970-01-01 UTC, got '" +
                          std::string(value.substr(0, 40)) + "'");
        throw refused;
    }
    return static_cast<std::time_t>(seconds);
}

// Qt's PDF writer dates the file with the clock, in one of two forms of
// fixed length ("D:20240131120000Z", or "+01'00'" for the zone); the date is
// rewritten in place in the same form, so that no byte offset of the file
// moves.
void setCreationDate(QByteArray& pdf, std::time_t when) {
    const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start + key.size());
    std::tm utc{};
    if (end < 0 || !gmtime_r(&when, &utc)) {
        Error missing("Date de création du PDF introuvable");
        missing.setDetail("the PDF writer wrote no creation date to set to SOURCE_DATE_EPOCH");
        throw missing;
    }
    const qsizetype length = end - start - key.size();
    char date[32];
    const char* form = length == 17 ? "D:%Y%m%d%H%M%SZ" : "D:%Y%m%d%H%M%S+00'00'";
    const std::size_t written = std::strftime(date, sizeof date, form, &utc);
    if (written != static_cast<std::size_t>(length)) {
        Error unexpected("Date de création du PDF de forme inattendue");
        unexpected.setDetail("the PDF writer's creation date has an unknown form; "
                             "SOURCE_DATE_EPOCH cannot be set in it");
        throw unexpected;
    }
    pdf.replace(start + key.size(), length, QByteArray(date, length));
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
    if (format_ == VectorFormat::Pdf)
        if (const auto when = sourceDateEpoch()) setCreationDate(bytes, *when);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace lrp
