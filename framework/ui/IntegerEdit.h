#pragma once

#include <cstdint>

#include "ui/CDialog.h"

namespace orv {

// An edit box that holds a whole number. A read that fails tells the user why and selects the text.
// A number too long for 64 bits reads as the nearest that fits, so it never wraps into a valid range.
class IntegerEdit : public Control {
 public:
  using Control::Control;

  void SetValue(std::int64_t value) const;

  std::optional<std::int64_t> Read() const;
  // With no range of its own: a number that an int cannot hold is no integer.
  std::optional<int> ReadInt() const;
  std::optional<std::int64_t> ReadUnsigned() const;
  std::optional<int> ReadBetween(int min, int max) const;
  // A sign, or anything but a number, is no positive integer.
  std::optional<int> ReadUnsignedBetween(int min, int max) const;

  std::nullopt_t Refuse(const Text& reason) const;

 private:
  // Says nothing.
  std::optional<std::int64_t> Peek() const;
  std::optional<int> Within(std::optional<std::int64_t> value, int min, int max) const;
};

}  // namespace orv
