#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ecu/EcuTable.h"
#include "host/Encoding.h"
#include "host/HostData.h"

namespace orv {

// Owns a block that crosses the boundary. Either side frees what the other allocated, so the block
// lives on the host's heap and not on that of our own run-time.
class HostBlock {
 public:
  HostBlock() = default;
  explicit HostBlock(HostData adopted) : block_(adopted) {}
  HostBlock(HostBlock&& other) noexcept : block_(other.Release()) {}
  HostBlock& operator=(HostBlock&& other) noexcept;
  ~HostBlock();

  static HostBlock Integer(std::int32_t value);
  static HostBlock Integers(std::span<const std::int32_t> values);
  static HostBlock Table(const EcuTable& table);
  static HostBlock Text(const std::string& text);
  static HostBlock TextList(const std::vector<std::string>& texts);

  // Each gives nothing for a block of another shape.
  std::optional<std::int32_t> AsInteger() const;
  std::optional<std::vector<std::int32_t>> AsIntegers() const;
  std::optional<EcuTable> AsShortTable() const;
  std::optional<DescriptorTable> AsIntTable() const;
  std::optional<std::string> AsText() const;
  std::optional<orv::Text> AsWideText() const;  // The text, as the user reads it.
  std::optional<std::vector<std::string>> AsTextList() const;
  std::optional<std::string> AsBytes() const;

  bool HasData() const { return block_.data != nullptr; }
  HostData Release() noexcept;

 private:
  static HostBlock CopyOf(const void* bytes, std::size_t size);
  std::string_view bytes() const;

  HostData block_{0, nullptr};
};

}  // namespace orv
