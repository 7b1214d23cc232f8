// The items of bulleted, numbered and definition lists: left-aligned text
// sections indented 35 pixels per level, whose first line gets a bullet or a
// number in the margin left of the text (definition items get none).
#pragma once

#include "viewer/TextSection.h"

class TUListItem : public TSection {
public:
    TUListItem(int ALevel, const TMyFont &AFont, const QByteArray &AnURL,
               lunet::TFontStyles StyleFlags = 0);
    TUListItem(TSectionList *AMaster, const TUListItem &Source) : TSection(AMaster, Source) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;

protected:
    void DrawListMarker(lunet::TCanvas &Canvas, int XL, int Y, const LineRec &Line) override;

private:
    void DrawNumber(lunet::TCanvas &Canvas, int XL, int Y, const LineRec &Line) const;
    void DrawBullet(lunet::TCanvas &Canvas, int XL, int Y, const LineRec &Line) const;
};

class TDListItem : public TUListItem {
public:
    TDListItem(int ALevel, const TMyFont &AFont, const QByteArray &AnURL,
               lunet::TFontStyles StyleFlags = 0);
    TDListItem(TSectionList *AMaster, const TDListItem &Source) : TUListItem(AMaster, Source) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
};

class TOListItem : public TUListItem {
public:
    TOListItem(int ALevel, int ANumber, const TMyFont &AFont, const QByteArray &AnURL,
               lunet::TFontStyles StyleFlags = 0);
    TOListItem(TSectionList *AMaster, const TOListItem &Source) : TUListItem(AMaster, Source) {}
    std::unique_ptr<TSectionBase> CreateClone(TSectionList *AMaster) const override;
};
