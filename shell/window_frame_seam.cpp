/*
 * Carries out the frame's seam with Qt message boxes, file choosers and desktop services. Each
 * dialog is parented to owner_, which stays null until SetOwner is called. Every chooser hands its
 * result to PathOf, which turns a chosen name into the bytes the file system names it by. A
 * cancelled choice becomes no path at all.
 */
#include "shell/window_frame_seam.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

namespace {

const char* const kTitle = "Varnel";

std::optional<std::string> PathOf(const QString& chosen)
{
    // Qt's choosers return an empty name when the user cancels, so empty becomes nullopt instead
    // of a path "".
    if (chosen.isEmpty())
        return std::nullopt;
    // encodeName gives the local file-system encoding of the name, so callers get paths as bytes,
    // like the ones read from the command line.
    return QFile::encodeName(chosen).toStdString();
}

} // namespace

void CWindowFrameSeam::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QLatin1String(kTitle), text, QMessageBox::Ok, owner_);
    box.exec();
}

void CWindowFrameSeam::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QLatin1String(kTitle), text, QMessageBox::Ok, owner_);
    box.exec();
}

std::optional<std::string> CWindowFrameSeam::ChooseFile(const QString& title)
{
    return PathOf(QFileDialog::getOpenFileName(owner_, title));
}

std::optional<std::string> CWindowFrameSeam::ChooseFolder(const QString& title)
{
    // Browsing for a folder starts at the root folder.
    return PathOf(QFileDialog::getExistingDirectory(owner_, title, QDir::rootPath()));
}

// The chooser asks before it replaces a file.
std::optional<std::string> CWindowFrameSeam::ChoosePageToSave(const QString& title)
{
    QFileDialog dialog(owner_, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QObject::tr("Web pages (*.html)"));
    dialog.setDefaultSuffix(QStringLiteral("html"));
    // Both a cancel and an accept with nothing selected give no path, so constFirst below is never
    // called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return PathOf(dialog.selectedFiles().constFirst());
}

bool CWindowFrameSeam::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool CWindowFrameSeam::StartProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}
