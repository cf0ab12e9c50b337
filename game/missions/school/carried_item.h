#pragma once
// An objective item the player carries once collected (the bag, the phone, the medicine), so an
// escape point knows whether the player arrives with it.
namespace firebell {

class CarriedItem {
  public:
    virtual ~CarriedItem() = default;
    /// The player has collected the item.
    virtual bool carried() const = 0;
};

}  // namespace firebell
