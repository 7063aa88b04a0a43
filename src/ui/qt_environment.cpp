/*
 * Answers the window's requests with modal Qt dialogs, so each call returns only after the person
 * has closed the dialog. A cancelled file or font choice comes back as an empty optional. Text is
 * converted between std::string in UTF-8 and QString on the way in and out, and file filters pass
 * through qtFileFilter first.
 */
#include "ui/qt_environment.hpp"

#include "render/qt_canvas.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <cstdlib>

namespace lrp {

namespace {
QString applicationTitle() {
    return QCoreApplication::applicationName();
}
} // namespace

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    // split gives at least one part even for an empty filter, so front() is valid here.
    if (parts.size() < 2) return QString(parts.front()).replace(';', ' ');
    QStringList entries;
    // Parts are taken in pairs of description and patterns. A last part without a partner is left
    // out: "A|*.a|B" gives "A (*.a)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        entries << parts[i] + " (" + patterns.replace(';', ' ') + ")";
    }
    return entries.join(";;");
}

std::optional<std::string> QtEnvironment::openFile(QWidget* parent, const std::string& title,
                                                   const std::string& filter) {
    QFileDialog dialog(parent, QString::fromStdString(title), QString(), qtFileFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name need not exist: the command itself reports a missing file.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtEnvironment::saveFile(QWidget* parent, const std::string& filter) {
    QFileDialog dialog(parent, QString(), QString(), qtFileFilter(filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog accepts the name of an existing file without a question, so the name returned may
    // belong to a file already there.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<FontChoice> QtEnvironment::chooseFont(QWidget* parent, const FontChoice& current) {
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, toQFont(current), parent, QString(),
                                              QFontDialog::DontUseNativeDialog);
    if (!confirmed) return std::nullopt;
    // The dialog offers no colour: the font keeps the one it had.
    return fontChoiceFrom(chosen, current.color);
}

void QtEnvironment::showError(QWidget* parent, const std::string& text) {
    QMessageBox::critical(parent, applicationTitle(), QString::fromStdString(text),
                          QMessageBox::Ok);
}

void QtEnvironment::showMessage(QWidget* parent, const std::string& text) {
    // Built by hand to show no icon, where critical() above brings its own.
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

void QtEnvironment::exitNow(int status) {
    // Runs the exit handlers and destroys static objects, but objects on the stack, here and in
    // the callers, are not destroyed.
    std::exit(status);
}

} // namespace lrp
