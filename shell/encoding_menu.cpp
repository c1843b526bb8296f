/*
 * Offers the text encodings as one exclusive group of checkable entries. Each entry holds its
 * encoding as data, with an empty string meaning the encoding is found from the bytes, and a
 * choice is reported as that data.
 */
#include "shell/encoding_menu.h"

#include "document/text_encoding.h"

#include <QActionGroup>

CEncodingMenu::CEncodingMenu(const QString& title, QWidget* parent)
    : QMenu(title, parent), group_(new QActionGroup(this))
{
    AddEncoding(tr("&Found From the Bytes"), std::string())->setChecked(true);
    addSeparator();
    for (const std::string& encoding : CTextEncoding::Offered())
        AddEncoding(QString::fromStdString(encoding), encoding);
    connect(group_, &QActionGroup::triggered, this,
            [this](QAction* action) { emit Chosen(action->data().toString().toStdString()); });
}

QAction* CEncodingMenu::AddEncoding(const QString& text, const std::string& encoding)
{
    QAction* action = addAction(text);
    action->setData(QString::fromStdString(encoding));
    action->setCheckable(true);
    group_->addAction(action);
    return action;
}

void CEncodingMenu::Select(const std::string& encoding)
{
    // Entries are matched by display name; an empty encoding matches the first entry.
    const QString shown = QString::fromStdString(
        encoding.empty() ? std::string() : CTextEncoding::DisplayName(encoding));
    for (QAction* action : group_->actions()) {
        if (action->data().toString() == shown) {
            action->setChecked(true);
            return;
        }
    }
    // An encoding that is not offered gets an entry of its own, so it still shows as checked.
    AddEncoding(shown, shown.toStdString())->setChecked(true);
}

std::string CEncodingMenu::Selected() const
{
    const QAction* checked = group_->checkedAction();
    return checked ? checked->data().toString().toStdString() : std::string();
}
