#pragma once

#include "dialogs/display_values.h"
#include "document/comparison_settings.h"
#include "presentation/appearance_settings.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QShowEvent;

// The Properties dialog: how files are compared (block sizes, limits, letter
// case and blanks), how text and hex rows are shown (tab size, bytes per row,
// offset and character columns), and which entries of two directories are
// compared and how their names pair. The caller sets the fields before it
// runs the dialog and reads them back when it returns Accepted; the fields
// change only then.
class CPropertyDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CPropertyDlg(QWidget* parent = nullptr);

    // The values the controls start from and, once accepted, hold.
    ComparisonSettings comparison;
    DisplayValues display;

    static constexpr int kMinBlockSize = 1;
    static constexpr int kMaxBlockSize = 100;
    // The display values in the ranges the settings keep them in.
    static constexpr int kMinBytesPerRow = CAppearanceSettings::kMinBytesPerRow;
    static constexpr int kMaxBytesPerRow = CAppearanceSettings::kMaxBytesPerRow;
    static constexpr int kMinTabSize = CAppearanceSettings::kMinTabSize;
    static constexpr int kMaxTabSize = CAppearanceSettings::kMaxTabSize;

    // Takes the fields only when every edit box holds a number in its range
    // and every line filter is a pattern that can be used; otherwise the
    // first box that does not is named by a prompt, gets the focus and the
    // dialog stays open.
    void accept() override;

protected:
    // Each time the dialog is shown its controls start from the fields.
    void showEvent(QShowEvent* event) override;
    // Tells the user what to type; a message box unless overridden.
    virtual void ShowPrompt(const QString& prompt);

private:
    void LoadControls();
    // The line filters as typed, or none after the user was told what is
    // wrong with one.
    std::optional<std::vector<std::string>> ReadLineFilters();

    QLineEdit* txtBlockSizeEdit_;
    QLineEdit* txtLimitEdit_;
    QLineEdit* tabSizeEdit_;
    QCheckBox* ignoreCaseBox_;
    QCheckBox* ignoreBlanksBox_;
    QCheckBox* ignoreSpaceChangeBox_;
    QCheckBox* ignoreTrailingSpaceBox_;
    QCheckBox* ignoreBlankLinesBox_;
    // One pattern a line.
    QPlainTextEdit* lineFiltersEdit_;
    QLineEdit* binBlockSizeEdit_;
    QLineEdit* binLimitEdit_;
    QLineEdit* bytesPerRowEdit_;
    QCheckBox* showIndexBox_;
    QCheckBox* showAsciiBox_;
    QLineEdit* excludeEdit_;
    QCheckBox* skipVersionControlBox_;
    QCheckBox* ignoreNameCaseBox_;
    QLineEdit* renameSimilarityEdit_;
    QCheckBox* dirTextOptionsBox_;
};
