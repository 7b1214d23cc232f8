// The program's font: a face, a size in points, a colour and a style. Every
// change of a property, and every Assign, calls the change handler, so an
// owner that caches measurements of the font can measure it again.
#pragma once

#include "platform/Gdi.h"

#include <QString>
#include <functional>

namespace lunet {

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;

class TFont {
public:
    TFont() = default;
    TFont(const TFont &) = delete;
    TFont &operator=(const TFont &) = delete;
    virtual ~TFont() = default;

    const QString &Name() const { return name_; }
    void SetName(const QString &name);
    int Size() const { return size_; }
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Copies face, size, colour and style from source, then reports one change.
    virtual void Assign(const TFont &source);

    // Called after each change; empty for none.
    std::function<void()> OnChange;

    // Size in pixels on the screen of the program's fixed 96 pixels per inch.
    int PixelSize() const;

protected:
    void Changed();

private:
    QString name_ = QStringLiteral("MS Sans Serif");
    int size_ = 8;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
};

} // namespace lunet
