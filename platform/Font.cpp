/*
 * Stores font properties and reports changes through OnChange. A setter given the value already
 * held returns without a call, while Assign reports once even when nothing differs.
 */
#include "platform/Font.h"

namespace lunet {

void TFont::SetName(const QString &name)
{
    if (name == name_)
        return;
    name_ = name;
    Changed();
}

void TFont::SetSize(int points)
{
    if (points == size_)
        return;
    size_ = points;
    Changed();
}

void TFont::SetColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == style_)
        return;
    style_ = style;
    Changed();
}

void TFont::Assign(const TFont &source)
{
    name_ = source.name_;
    size_ = source.size_;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

// A point is 1/72 inch, so 9 points give 9 * 96 / 72 = 12 pixels.
int TFont::PixelSize() const { return MulDiv(size_, 96, 72); }

void TFont::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace lunet
