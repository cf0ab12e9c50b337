#pragma once
// Easing curves by their standard names. Each maps progress 0..1 to eased progress, with
// f(0) = 0 and f(1) = 1; the back and elastic curves leave 0..1 in between on purpose.
#include <span>
#include <string_view>

namespace engine {

/// An easing curve: eased progress of a progress in 0..1.
using EaseFunction = float (*)(float);

/// The curve with a standard name ("linear", "easeOutBack", ...; case does not matter), or
/// null when the name is unknown.
EaseFunction findEase(std::string_view name);

/// Every curve name findEase knows, in its canonical spelling.
std::span<const std::string_view> easeNames();

}  // namespace engine
