// Small containers and text routines shared by the viewer: the owning list,
// the attributes of the tag being scanned, the image cache, the conversion of
// a link into a DOS path and the trimming of blanks. Texts are 8-bit bytes.
#pragma once

#include "platform/Bitmap.h"
#include "viewer/HtmlSymbols.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// A list that owns its items. Freeing the list, or ClearAndFree, frees every
// item from index 0 up to the last. A null item is allowed. A list takes one
// pointer, and no table of virtual functions: a class built on it that is
// freed through a pointer to a base declares its own virtual destructor.
template <class T> class TFreeList {
public:
    TFreeList() = default;
    TFreeList(const TFreeList &) = delete;
    TFreeList &operator=(const TFreeList &) = delete;
    ~TFreeList() { FreeItems(); }

    int Count() const { return Items ? int(Items->size()) : 0; }
    T *operator[](int index) const { return items().at(index).get(); }
    T *First() const { return Count() == 0 ? nullptr : Items->front().get(); }
    T *Last() const { return Count() == 0 ? nullptr : Items->back().get(); }

    // Takes the item; answers its index.
    int Add(std::unique_ptr<T> item)
    {
        growable().push_back(std::move(item));
        return Count() - 1;
    }
    int Add(T *item) { return Add(std::unique_ptr<T>(item)); }
    void Insert(int index, std::unique_ptr<T> item)
    {
        growable().insert(growable().begin() + index, std::move(item));
    }
    void Insert(int index, T *item) { Insert(index, std::unique_ptr<T>(item)); }
    // Removes an item without freeing it: the caller owns it now.
    std::unique_ptr<T> Extract(int index)
    {
        std::unique_ptr<T> item = std::move(growable().at(index));
        Items->erase(Items->begin() + index);
        return item;
    }
    int IndexOf(const T *item) const
    {
        for (int i = 0; i < Count(); ++i)
            if ((*Items)[i].get() == item)
                return i;
        return -1;
    }

    // Frees every item, index 0 first, and leaves an empty, usable list.
    void ClearAndFree()
    {
        FreeItems();
        if (Items)
            Items->clear();
    }

    // Walks the items as plain pointers: for (T *item : list).
    class Iterator {
    public:
        explicit Iterator(const std::unique_ptr<T> *at) : At(at) {}
        T *operator*() const { return At->get(); }
        Iterator &operator++()
        {
            ++At;
            return *this;
        }
        bool operator==(const Iterator &) const = default;

    private:
        const std::unique_ptr<T> *At;
    };
    Iterator begin() const { return Iterator(Items ? Items->data() : nullptr); }
    Iterator end() const { return Iterator(Items ? Items->data() + Items->size() : nullptr); }

    // In a list where Before holds for a leading part of the items only (a
    // list in order of position, asked "before Pos?"): the index of the first
    // item for which it fails, Count() when none does. A binary search.
    template <class Predicate> int PartitionPoint(Predicate Before) const
    {
        if (!Items)
            return 0;
        const auto at = std::partition_point(Items->begin(), Items->end(),
                                             [&](const std::unique_ptr<T> &item) { return Before(item.get()); });
        return int(at - Items->begin());
    }

private:
    using Vector = std::vector<std::unique_ptr<T>>;

    const Vector &items() const
    {
        static const Vector none;
        return Items ? *Items : none;
    }
    Vector &growable()
    {
        if (!Items)
            Items = std::make_unique<Vector>();
        return *Items;
    }
    void FreeItems()
    {
        if (Items)
            for (auto &item : *Items)
                item.reset();
    }

    // Made with the first item: many lists (the pictures of a paragraph)
    // stay empty.
    std::unique_ptr<Vector> Items;
};

// Walks items kept by value as pointers to them, the way the owning lists
// walk theirs: for (T *item : list).
template <class T> class TPointerWalk {
public:
    explicit TPointerWalk(T *At) : at_(At) {}
    T *operator*() const { return at_; }
    TPointerWalk &operator++()
    {
        ++at_;
        return *this;
    }
    bool operator==(const TPointerWalk &) const = default;

private:
    T *at_;
};

// An array of items kept by value, as std::vector keeps them, in two words
// less: a section holds several, and a page holds many sections. Growing
// moves the items, so a pointer to one holds until the next Add.
template <class T> class TCompactArray {
public:
    TCompactArray() = default;
    TCompactArray(const TCompactArray &) = delete;
    TCompactArray &operator=(const TCompactArray &) = delete;
    ~TCompactArray() { Free(); }

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T *data() const { return items_; }
    T &at(int index) const
    {
        if (index < 0 || index >= count_)
            throw std::out_of_range("TCompactArray::at");
        return items_[index];
    }
    template <class... Args> T &emplace_back(Args &&...args)
    {
        if (count_ == capacity_)
            Move(capacity_ == 0 ? 1 : 2 * capacity_);
        T *item = std::construct_at(items_ + count_, std::forward<Args>(args)...);
        ++count_;
        return *item;
    }
    void reserve(int capacity)
    {
        if (capacity > capacity_)
            Move(capacity);
    }
    // Gives back the room beyond the items.
    void shrink_to_fit()
    {
        if (capacity_ > count_)
            Move(count_);
    }
    // Drops the items and keeps their room.
    void clear()
    {
        std::destroy_n(items_, count_);
        count_ = 0;
    }

private:
    void Move(int capacity)
    {
        T *moved = capacity > 0 ? std::allocator<T>().allocate(size_t(capacity)) : nullptr;
        std::uninitialized_move_n(items_, count_, moved);
        const int count = count_;
        Free();
        items_ = moved;
        count_ = count;
        capacity_ = capacity;
    }
    void Free()
    {
        clear();
        if (items_)
            std::allocator<T>().deallocate(items_, size_t(capacity_));
        items_ = nullptr;
        capacity_ = 0;
    }

    T *items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

// One attribute of the tag the scanner has just read, as the scanner gives it.
class TAttribute {
public:
    TAttribute(THtmlSymbol which, int value, QByteArray text)
        : Which(which), Value(value), Text(std::move(text)) {}

    THtmlSymbol Which; // symUnknownAttr for a name the table lacks
    int Value;         // the value read as a number, 0 when it is none
    QByteArray Text;   // the value as written, without its quotes
};

// The attributes of the current tag, in the order they stand, duplicates kept.
class TAttributeList : public TFreeList<TAttribute> {
public:
    // True and the first attribute with that symbol; false when there is
    // none, and Attribute is left as it was.
    bool FindAttribute(THtmlSymbol which, TAttribute *&attribute) const;
};

// Names, each with a bitmap the list owns: a document's image cache. Clear
// and the destructor free every bitmap, index 0 first. There is no deleting
// of a single entry. Names are compared as bytes (the cache upper-cases its
// keys); a sorted list keeps equal names in the order they were added.
class TStringBitmapList {
public:
    TStringBitmapList() = default;
    TStringBitmapList(const TStringBitmapList &) = delete;
    TStringBitmapList &operator=(const TStringBitmapList &) = delete;
    ~TStringBitmapList() { Clear(); }

    bool Sorted() const { return IsSorted; }
    void SetSorted(bool sorted);

    int Count() const { return int(Entries.size()); }
    const QByteArray &Strings(int index) const { return Entries.at(index).Name; }
    lunet::TBitmap *Objects(int index) const { return Entries.at(index).Bitmap.get(); }

    // Takes the bitmap (null allowed); answers the entry's index.
    int AddObject(const QByteArray &name, std::unique_ptr<lunet::TBitmap> bitmap);
    // In a sorted list: true and the index of the first entry with the name,
    // else false and the index where it would go. Unsorted: a linear search.
    bool Find(const QByteArray &name, int &index) const;
    int IndexOf(const QByteArray &name) const;

    // Frees every bitmap, index 0 first, then empties the list.
    void Clear();

private:
    struct Entry {
        QByteArray Name;
        std::unique_ptr<lunet::TBitmap> Bitmap;
    };
    std::vector<Entry> Entries;
    bool IsSorted = false;
};

// A link made into a DOS path: ".html" becomes ".htm" (first, lower-case
// occurrence only); a link with "/" is lower-cased (ASCII), loses its first
// "file:///" or "file://", and gets ":" for "|" and "\" for "/".
QByteArray LinkToDosPath(const QByteArray &link);

// The text without leading and trailing characters of codes 0 to 32.
QByteArray TrimSpaces(const QByteArray &s);
