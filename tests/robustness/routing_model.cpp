// SPDX-License-Identifier: MIT
#include "routing_model.h"

#include <cstdlib>

namespace quorvexr::model {

namespace {

// The rectangles of the items, hotspots and markers, written out again here
// rather than taken from layout/layout_table.h.
struct R {
    int left, top, width, height;
    bool contains(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

const R sfondo{0, -24, 587, 400};
const R messaggi{208, 16, 344, 104};
const R tastoreset{296, 120, 80, 66};
const R tsoldi2{-1, 304, 114, 90};
const R tsoldi1{456, 304, 114, 90};
const R tmanoqui2{-16, 80, 162, 234};
const R tmanoqui1{431, 80, 162, 234};

const R hotspots[37] = {
    {544, 168, 49, 81}, {496, 176, 33, 36}, {496, 216, 34, 24}, {504, 248, 34, 24}, {448, 184, 40, 24},
    {464, 216, 25, 24}, {464, 248, 40, 24}, {416, 188, 32, 24}, {416, 216, 33, 24}, {424, 248, 32, 24},
    {376, 184, 32, 28}, {376, 216, 40, 24}, {383, 248, 33, 24}, {328, 184, 40, 24}, {336, 216, 32, 24},
    {335, 248, 41, 24}, {288, 188, 41, 24}, {288, 216, 39, 24}, {288, 248, 41, 24}, {256, 184, 32, 24},
    {248, 216, 41, 24}, {248, 248, 40, 24}, {208, 188, 40, 24}, {208, 216, 40, 24}, {208, 248, 32, 24},
    {176, 184, 33, 28}, {168, 216, 40, 24}, {160, 248, 40, 24}, {136, 188, 32, 24}, {128, 216, 40, 24},
    {120, 248, 41, 24}, {96, 188, 32, 24},  {88, 216, 32, 24},  {80, 248, 33, 24},  {48, 188, 42, 24},
    {40, 216, 40, 24},  {32, 248, 40, 24},
};

const int markerCorners[36][2] = {
    {480, 181}, {488, 213}, {496, 245}, {448, 184}, {456, 213}, {464, 245}, {408, 184}, {408, 213}, {416, 245},
    {368, 184}, {368, 213}, {376, 245}, {328, 184}, {328, 213}, {328, 245}, {280, 181}, {280, 213}, {280, 245},
    {240, 184}, {240, 208}, {240, 240}, {200, 184}, {200, 213}, {200, 245}, {160, 185}, {160, 216}, {160, 245},
    {120, 188}, {120, 213}, {120, 245}, {80, 184},  {80, 213},  {80, 245},  {34, 184},  {34, 213},  {32, 245},
};

R markerRect(int n) { return {markerCorners[n - 1][0], markerCorners[n - 1][1], 56, 27}; }

R pictureRect(SidePicture p)
{
    switch (p) {
    case SidePicture::Tmanoqui1: return tmanoqui1;
    case SidePicture::Tsoldi1: return tsoldi1;
    case SidePicture::Tmanoqui2: return tmanoqui2;
    case SidePicture::Tsoldi2: return tsoldi2;
    }
    return {};
}

} // namespace

std::string itemName(const Item& item)
{
    switch (item.kind) {
    case Item::Kind::Window: return "quorvexr";
    case Item::Kind::Sfondo: return "sfondo";
    case Item::Kind::Tastoreset: return "Tastoreset";
    case Item::Kind::SidePicture: return sidePictureName(SidePicture(item.index));
    case Item::Kind::Marker: return "dollaro" + std::to_string(item.index);
    case Item::Kind::Messaggi: return "messaggi";
    case Item::Kind::Hotspot: return "button" + std::to_string(item.index);
    }
    return "?";
}

WindowModel::WindowModel(int doubleClickMs, StampSettings stamp, std::string startText)
    : doubleClickMs_(doubleClickMs),
      stamp_(std::move(stamp)),
      message_(std::move(startText))
{
}

Item WindowModel::itemAt(int x, int y) const
{
    using K = Item::Kind;
    // Upper layer, later over earlier: the hotspots (button36 last created)
    // over the message box; Analisi is never shown.
    for (int n = 36; n >= 0; --n)
        if (hotspots[n].contains(x, y))
            return {K::Hotspot, n};
    if (messaggi.contains(x, y))
        return {K::Messaggi};
    // Lower layer from the top: Tmanoqui1, Tmanoqui2, dollaro36 ... dollaro1,
    // Tsoldi1, Tsoldi2, Tastoreset, sfondo.
    for (SidePicture p : {SidePicture::Tmanoqui1, SidePicture::Tmanoqui2})
        if (pictureShown(p) && pictureRect(p).contains(x, y))
            return {K::SidePicture, int(p)};
    for (int n = 36; n >= 1; --n)
        if (markerShown(n) && markerRect(n).contains(x, y))
            return {K::Marker, n};
    for (SidePicture p : {SidePicture::Tsoldi1, SidePicture::Tsoldi2})
        if (pictureShown(p) && pictureRect(p).contains(x, y))
            return {K::SidePicture, int(p)};
    if (tastoreset.contains(x, y))
        return {K::Tastoreset};
    if (sfondo.contains(x, y))
        return {K::Sfondo};
    return {K::Window};
}

// The whole rectangle, also where it reaches beyond the client area.
bool WindowModel::inside(const Item& item, int x, int y) const
{
    switch (item.kind) {
    case Item::Kind::Window: return true;
    case Item::Kind::Sfondo: return sfondo.contains(x, y);
    case Item::Kind::Tastoreset: return tastoreset.contains(x, y);
    case Item::Kind::SidePicture: return pictureRect(SidePicture(item.index)).contains(x, y);
    case Item::Kind::Marker: return markerRect(item.index).contains(x, y);
    case Item::Kind::Messaggi: return messaggi.contains(x, y);
    case Item::Kind::Hotspot: return hotspots[item.index].contains(x, y);
    }
    return false;
}

void WindowModel::press(Button button, int x, int y, std::uint64_t time, bool othersHeld, const WallTime&)
{
    // A left press takes the item under it whatever else is held; a right or
    // middle press only while nothing holds the mouse. The item holds it
    // until every button is up.
    if (button == Button::Left || !holder_ || !othersHeld)
        holder_ = itemAt(x, y);
    // The second press of a double-click: same item, same button as the
    // previous press (when that one was a first press), within the double-
    // click time and within 3 pixels on each axis.
    const bool second = last_ && last_->first && last_->item == *holder_ && last_->button == button
                        && time >= last_->time && time - last_->time <= std::uint64_t(doubleClickMs_)
                        && std::abs(x - last_->x) <= 3 && std::abs(y - last_->y) <= 3;
    last_ = Press{*holder_, button, time, x, y, !second};
    if (button != Button::Left)
        return;
    leftCounts_ = !second;
    if (holder_->kind == Item::Kind::Tastoreset)
        resetPressed_ = true; // pressed look, also for the second press of a double-click
}

void WindowModel::release(Button button, int x, int y, bool othersHeld, const WallTime& now)
{
    if (!holder_)
        return;
    const Item item = *holder_;
    if (!othersHeld)
        holder_.reset();
    if (button != Button::Left)
        return;
    const bool counts = leftCounts_;
    leftCounts_ = false;
    resetPressed_ = false;
    if (counts && inside(item, x, y))
        click(item, now);
}

void WindowModel::click(const Item& item, const WallTime& now)
{
    std::vector<Effect> effects;
    if (item.kind == Item::Kind::Hotspot) {
        ++clicks_;
        round_.enter(item.index, now, stamp_, effects);
    } else if (item.kind == Item::Kind::Tastoreset) {
        ++clicks_;
        round_.reset(now, stamp_, effects);
    }
    apply(effects);
}

void WindowModel::apply(const std::vector<Effect>& effects)
{
    for (const Effect& e : effects) {
        if (auto* m = std::get_if<ShowMarker>(&e))
            markers_[size_t(m->number - 1)] = true;
        else if (std::holds_alternative<HideAllMarkers>(e))
            markers_.fill(false);
        else if (auto* s = std::get_if<ShowPicture>(&e))
            pictures_[size_t(s->picture)] = true;
        else if (auto* h = std::get_if<HidePicture>(&e))
            pictures_[size_t(h->picture)] = false;
        else if (auto* t = std::get_if<SetMessage>(&e))
            message_ = t->text;
        else if (std::holds_alternative<Pause>(e))
            ++pauses_;
    }
}

} // namespace quorvexr::model
