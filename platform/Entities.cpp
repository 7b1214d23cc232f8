/*
 * Looks accented 8-bit letters up in a table of named HTML entities and puts the entity into an
 * edit control in place of the typed key. The two public key filters share one template, since
 * memo and single-line edit both offer setSelText.
 */
#include "platform/Entities.h"

#include "platform/Edit.h"
#include "platform/Memo.h"

#include <array>

namespace {

constexpr int kFirstLetter = 192;

// Codes 192 to 255 in order; 215 and 247 have none.
constexpr std::array<const char *, 64> kEntities = {
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "",
    "&Oslash;", "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",
    "&agrave;", "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;",
    "&egrave;", "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",
    "&eth;",    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "",
    "&oslash;", "&ugrave;", "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",
};

template <typename Edit> char insertEntity(Edit &edit, char key)
{
    const QString entity = CharToEntity(key);
    if (entity.isEmpty())
        return key;
    edit.setSelText(entity);
    return 0;
}

} // namespace

QString CharToEntity(char c)
{
    // Where plain char is signed, 233 arrives as -23; the cast restores the code, so 233 - 192 =
    // 41 finds "&eacute;".
    const int code = static_cast<unsigned char>(c);
    // Slot 0 of the table is code 192, so lower codes must leave here; 255 lands on the last slot,
    // 63.
    if (code < kFirstLetter)
        return QString();
    return QString::fromLatin1(kEntities[code - kFirstLetter]);
}

char InsertEntityForKey(lunet::TMemo &edit, char key) { return insertEntity(edit, key); }
char InsertEntityForKey(lunet::TEdit &edit, char key) { return insertEntity(edit, key); }
