#pragma once
// The vehicle screen: vehicles 1 to "Cars" are open; choosing one leads to the level selection.
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace firebell {

class carSelection : public engine::Behaviour {
    FIREBELL_TYPE(carSelection)
  public:
    void start() override;
    void update() override;

    /// A vehicle button, with the vehicle's number.
    void selectCar(int num);
    /// The back button (and the back key): the main menu.
    void moveBack();
};

}  // namespace firebell
