/*
 * Attribute lookup, the name-to-bitmap list and two text routines. The list's order hangs on its
 * sorted flag: SetSorted puts the entries in order, AddObject then keeps that order, and Find
 * relies on it for a binary search.
 */
#include "viewer/HtmlUtils.h"

#include <algorithm>

bool TAttributeList::FindAttribute(THtmlSymbol which, TAttribute *&attribute) const
{
    for (int i = 0; i < Count(); ++i)
        if (TAttribute *candidate = (*this)[i]; candidate && candidate->Which == which) {
            attribute = candidate;
            return true;
        }
    return false;
}

void TStringBitmapList::SetSorted(bool sorted)
{
    // Sorting is needed only on the change to sorted, because AddObject keeps a sorted list in
    // order.
    if (sorted && !IsSorted)
        std::stable_sort(Entries.begin(), Entries.end(),
                         [](const Entry &a, const Entry &b) { return a.Name < b.Name; });
    IsSorted = sorted;
}

int TStringBitmapList::AddObject(const QByteArray &name, std::unique_ptr<lunet::TBitmap> bitmap)
{
    // An unsorted list takes the entry at its end, a sorted one after any entries of the same
    // name.
    auto at = Entries.end();
    if (IsSorted)
        at = std::upper_bound(Entries.begin(), Entries.end(), name,
                              [](const QByteArray &n, const Entry &e) { return n < e.Name; });
    at = Entries.insert(at, Entry{name, std::move(bitmap)});
    return int(at - Entries.begin());
}

bool TStringBitmapList::Find(const QByteArray &name, int &index) const
{
    if (!IsSorted) {
        index = IndexOf(name);
        // On a miss the index becomes Count(), the place where AddObject would append.
        if (index < 0)
            index = Count();
        return index < Count();
    }
    const auto at = std::lower_bound(Entries.begin(), Entries.end(), name,
                                     [](const Entry &e, const QByteArray &n) { return e.Name < n; });
    index = int(at - Entries.begin());
    return at != Entries.end() && at->Name == name;
}

int TStringBitmapList::IndexOf(const QByteArray &name) const
{
    const auto at = std::find_if(Entries.begin(), Entries.end(),
                                 [&](const Entry &e) { return e.Name == name; });
    return at == Entries.end() ? -1 : int(at - Entries.begin());
}

void TStringBitmapList::Clear()
{
    for (Entry &entry : Entries)
        entry.Bitmap.reset();
    Entries.clear();
}

QByteArray LinkToDosPath(const QByteArray &link)
{
    QByteArray path = link;
    // The removed byte is the "l": in "a.html#x" the match is at 1, byte 5 goes and "a.htm#x" is
    // left.
    const qsizetype html = path.indexOf(".html");
    if (html >= 0)
        path.remove(html + 4, 1);
    if (!path.contains('/'))
        return path;
    for (char &c : path)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (const qsizetype at = path.indexOf("file:///"); at >= 0)
        path.remove(at, 8);
    else if (const qsizetype at7 = path.indexOf("file://"); at7 >= 0)
        path.remove(at7, 7);
    std::replace(path.begin(), path.end(), '|', ':');
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

QByteArray TrimSpaces(const QByteArray &s)
{
    // Without the cast, bytes from 128 up could be negative and be trimmed as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    qsizetype end = s.size();
    while (end > 0 && blank(s[end - 1]))
        --end;
    qsizetype start = 0;
    while (start < end && blank(s[start]))
        ++start;
    return s.mid(start, end - start);
}
