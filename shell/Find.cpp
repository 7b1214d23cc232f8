#include "shell/Find.h"

#include "platform/AnsiCodec.h"
#include "platform/Memo.h"

using namespace lunet;

namespace {

bool isDelimiter(char c)
{
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
}

// Moves a whole-word candidate to a word start; false when none is left
// before the last candidate. Down passes the rest of the word the candidate
// stands in and the delimiters after it. Up goes to the first character of
// the word that holds or precedes the candidate, the first word included.
bool FindWordStart(const QByteArray &text, int &pos, int last, bool down)
{
    if (down) {
        while (pos <= last && !isDelimiter(text[pos]))
            ++pos;
        while (pos <= last && isDelimiter(text[pos]))
            ++pos;
        return pos <= last;
    }
    while (pos >= last && isDelimiter(text[pos]))
        --pos;
    if (pos < last)
        return false;
    while (pos > last && !isDelimiter(text[pos - 1]))
        --pos;
    return true;
}

} // namespace

int SearchTextBuffer(const char *Text, int Len, int SelStart, int SelLength, const QByteArray &S,
                     TFindOptions Options)
{
    const int n = int(S.size());
    if (Len <= 0 || n == 0)
        return -1;
    const bool down = Options & frDown;
    const bool whole = Options & frWholeWord;
    const int step = down ? 1 : -1;
    const int start = down ? SelStart + SelLength : SelStart - n;
    const int last = down ? Len - n : 0;
    if ((down && start > last) || start < 0 || start > Len)
        return -1;

    const bool matchCase = Options & frMatchCase;
    const QByteArray text = matchCase ? QByteArray(Text, Len) : ansi::upperCase(QByteArray(Text, Len));
    const QByteArray wanted = matchCase ? S : ansi::upperCase(S);
    for (int pos = start; down ? pos <= last : pos >= last; pos += step) {
        if (whole && !FindWordStart(text, pos, last, down))
            return -1;
        if (pos + n > Len || text.mid(pos, n) != wanted)
            continue;
        if (!whole || pos + n == Len || isDelimiter(text[pos + n]))
            return pos;
    }
    return -1;
}

bool FindTextInEdit(TMemo &Edit, const QString &S, TFindOptions Options)
{
    const QByteArray wanted = ansi::encode(S);
    const QByteArray text = ansi::encode(Edit.Text());
    if (wanted.isEmpty() || text.isEmpty())
        return false;
    const int pos = SearchTextBuffer(text.constData(), int(text.size()), Edit.SelStart(),
                                     Edit.SelLength(), wanted, Options);
    if (pos < 0)
        return false;
    Edit.setSelStart(pos);
    Edit.setSelLength(int(wanted.size()));
    Edit.ensureCursorVisible();
    return true;
}
