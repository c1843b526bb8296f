/*
 * Keeps one shared pane request: offering a pane's selected text as the desktop's primary
 * selection when one exists.
 */
#include "views/pane_host.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

CPaneHost::~CPaneHost() = default;

void CPaneHost::OfferSelection(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard && clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}
