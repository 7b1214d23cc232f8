// The class library's input box: a caption, a prompt and an edit, behind the
// scripted-user seam (kind "input", the caption as text). The scripted
// answer is the text typed (a QString, OK) or an invalid QVariant (Cancel).
#pragma once

#include <QString>

namespace lunet {

// The text typed when OK is pressed, even empty; the default on Cancel.
QString InputBox(const QString &caption, const QString &prompt, const QString &defaultText);

} // namespace lunet
