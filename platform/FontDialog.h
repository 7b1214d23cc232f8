// The font dialog: face, size in whole points (1 to 999), bold, italic,
// underline, strike-out and a colour from the sixteen named colours. One
// object keeps its choices from one use to the next. It runs behind the user
// seam (prompt kind "font"); a scripted answer is a FontChoice in a QVariant,
// an invalid QVariant means Cancel.
#pragma once

#include "platform/Gdi.h"

#include <QMetaType>
#include <QString>
#include <array>

class QWidget;

namespace lunet {

struct FontChoice {
    QString name;
    int size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    TColor color = clBlack;
    friend bool operator==(const FontChoice &, const FontChoice &) = default;
};

struct NamedColor {
    const char *name;
    TColor color;
};

// The colours the dialog offers, in its order.
const std::array<NamedColor, 16> &fontDialogColors();

class TFontDialog {
public:
    explicit TFontDialog(QWidget *owner = nullptr) : owner_(owner) {}

    FontChoice &Font() { return font_; }
    const FontChoice &Font() const { return font_; }

    // Runs the dialog at the kept choices; false when cancelled, and then the
    // choices stay as they were.
    bool Execute();

    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 999;

private:
    QWidget *owner_;
    FontChoice font_;
};

} // namespace lunet

Q_DECLARE_METATYPE(lunet::FontChoice)
