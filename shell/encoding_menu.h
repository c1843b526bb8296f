#pragma once

#include <QMenu>

#include <string>

class QActionGroup;

// The encodings one file's text may be read in, one of them checked: "Found
// From the Bytes", the default, or one the user chose. Choosing one says so
// through Chosen; what it does with the file is the window's business.
class CEncodingMenu : public QMenu
{
    Q_OBJECT

public:
    CEncodingMenu(const QString& title, QWidget* parent);

    // Checks the encoding in use: empty for the one found from the bytes.
    // A name not offered is added, so that what is in use always shows.
    void Select(const std::string& encoding);
    // The checked encoding; empty for the one found from the bytes.
    std::string Selected() const;

signals:
    void Chosen(const std::string& encoding);

private:
    QAction* AddEncoding(const QString& text, const std::string& encoding);

    QActionGroup* group_;
};
