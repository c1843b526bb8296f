#pragma once

#include "presentation/moved_block_excerpt.h"

#include <QDialog>

#include <array>

class CAppearance;
class QLabel;
class QPlainTextEdit;

// A moved block's two places side by side, a few lines around each, the
// moved lines on their kind's ground: opened from the comparison, which
// stays as it is behind it.
class CMovedBlockDlg : public QDialog
{
    Q_OBJECT

public:
    CMovedBlockDlg(const CAppearance& appearance, QWidget* parent = nullptr);

    void Show(const std::array<CMovedBlockExcerpt::PLACE, 2>& places);

    // Each place's heading and text, as shown.
    QString TitleOf(int side) const;
    QString TextOf(int side) const;

private:
    const CAppearance& appearance_;
    std::array<QLabel*, 2> titles_{};
    std::array<QPlainTextEdit*, 2> texts_{};
};
