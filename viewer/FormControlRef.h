// What a text section knows of the form controls standing in its text: their
// place in the text, their size, whether they sit on the baseline, and how to
// hide and place them. The form controls themselves implement this.
//
// Drawing never moves or shows a widget: a widget must not be moved from
// inside a paint event. A section records where each control goes, and the
// viewer applies the recorded placements once painting is over.
#pragma once

#include <memory>
#include <vector>

class TSectionControl {
public:
    virtual ~TSectionControl() = default;

    // The position of the control's placeholder in its section's text.
    virtual int ControlPos() const = 0;
    // The size of the platform control.
    virtual int ControlWidth() const = 0;
    virtual int ControlHeight() const = 0;
    // Check boxes and radio buttons sit their bottom on the text baseline;
    // the others sit on the bottom of the text line.
    virtual bool ControlOnBaseLine() const = 0;
    // A radio button repaints the button inside its panel once placed.
    virtual bool IsRadioButton() const = 0;

    // Layout hides every control; drawing its line shows it again.
    virtual void HideControl() = 0;
    // Moves the platform control to (Left, Top) and shows it.
    virtual void PlaceControl(int Left, int Top) = 0;
    virtual void RepaintRadioButton() = 0;
};

// The controls placed in one section, in text order. The list does not own
// them: their form does.
class TFormControlList {
public:
    void Add(TSectionControl *Control)
    {
        if (!items_)
            items_ = std::make_unique<std::vector<TSectionControl *>>();
        items_->push_back(Control);
    }
    int Count() const { return items_ ? int(items_->size()) : 0; }
    TSectionControl *operator[](int index) const { return items().at(index); }
    TSectionControl *const *begin() const { return items_ ? items_->data() : nullptr; }
    TSectionControl *const *end() const { return items_ ? items_->data() + items_->size() : nullptr; }
    // The index of the first control at or after Pos, Count() when none: a
    // binary search, as the controls stand in text order.
    int FirstAtOrAfter(int Pos) const;
    // The first control at Pos, or null.
    TSectionControl *FindControl(int Pos) const;
    // The height of the control at Pos with its baseline flag; -1 when none.
    int GetHeightAt(int Pos, bool &OnBaseLine) const;
    // The width of the control at Pos; -1 when none.
    int GetWidthAt(int Pos) const;
    // Characters from Pos to the first control at or after it; 9999 when none.
    int DistanceToNextControl(int Pos) const;

private:
    const std::vector<TSectionControl *> &items() const;

    // Made with the first control: most sections hold none.
    std::unique_ptr<std::vector<TSectionControl *>> items_;
};

// Where drawing put a control.
struct TControlPlacement {
    TSectionControl *Control = nullptr;
    int Left = 0;
    int Top = 0;
    bool RepaintRadio = false;
};

// The placements recorded since they were last applied.
class TControlPlacements {
public:
    void Record(TSectionControl *Control, int Left, int Top);
    const std::vector<TControlPlacement> &Pending() const { return pending_; }
    // Places every recorded control, in the order drawn, and forgets them.
    void Apply();
    void Clear() { pending_.clear(); }

private:
    std::vector<TControlPlacement> pending_;
};
