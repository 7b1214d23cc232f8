#include "viewer/FormControlRef.h"

#include <algorithm>

const std::vector<TSectionControl *> &TFormControlList::items() const
{
    static const std::vector<TSectionControl *> none;
    return items_ ? *items_ : none;
}

int TFormControlList::FirstAtOrAfter(int Pos) const
{
    const auto before = [Pos](const TSectionControl *control) { return control->ControlPos() < Pos; };
    return int(std::partition_point(begin(), end(), before) - begin());
}

TSectionControl *TFormControlList::FindControl(int Pos) const
{
    const int i = FirstAtOrAfter(Pos);
    return i < Count() && (*this)[i]->ControlPos() == Pos ? (*this)[i] : nullptr;
}

int TFormControlList::GetHeightAt(int Pos, bool &OnBaseLine) const
{
    const TSectionControl *control = FindControl(Pos);
    // OnBaseLine is left unchanged when there is no control.
    if (!control)
        return -1;
    OnBaseLine = control->ControlOnBaseLine();
    return control->ControlHeight();
}

int TFormControlList::GetWidthAt(int Pos) const
{
    const TSectionControl *control = FindControl(Pos);
    return control ? control->ControlWidth() : -1;
}

int TFormControlList::DistanceToNextControl(int Pos) const
{
    const int i = FirstAtOrAfter(Pos);
    return i < Count() ? (*this)[i]->ControlPos() - Pos : 9999;
}

void TControlPlacements::Record(TSectionControl *Control, int Left, int Top)
{
    pending_.push_back({Control, Left, Top, Control->IsRadioButton()});
}

void TControlPlacements::Apply()
{
    // Placing may reach code that paints again; work on a list of our own.
    const std::vector<TControlPlacement> placements = std::move(pending_);
    // Emptied before placing, so anything recorded during the loop waits for the next Apply.
    pending_.clear();
    for (const TControlPlacement &placement : placements) {
        placement.Control->PlaceControl(placement.Left, placement.Top);
        if (placement.RepaintRadio)
            placement.Control->RepaintRadioButton();
    }
}
