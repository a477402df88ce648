#include "host/HostBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "host/Libraries.h"

namespace orv {
namespace {

struct Heap {
  void* (*allocate)(std::size_t);
  void (*free)(void*);
};

Heap FindHostHeap() {
  const HMODULE runtime = GetModuleHandleW(L"msvcr100.dll");
  const Heap heap{FindEntry<decltype(Heap::allocate)>(runtime, "malloc"),
                  FindEntry<decltype(Heap::free)>(runtime, "free")};
  return heap.allocate && heap.free ? heap : Heap{std::malloc, std::free};
}

const Heap& HostHeap() {
  static const Heap heap = FindHostHeap();
  return heap;
}

template <class Element>
std::optional<std::vector<Element>> ElementsOf(std::string_view bytes) {
  if (bytes.empty() || bytes.size() % sizeof(Element) != 0) return std::nullopt;
  std::vector<Element> elements(bytes.size() / sizeof(Element));
  std::memcpy(elements.data(), bytes.data(), bytes.size());
  return elements;
}

template <class Element>
std::optional<std::vector<Element>> TableOf(std::string_view bytes) {
  auto table = ElementsOf<Element>(bytes);
  if (table && std::cmp_not_equal(table->front(), bytes.size())) return std::nullopt;
  return table;
}

// A text ends in a zero, and stops at the first.
std::optional<std::string_view> TextOf(std::string_view bytes) {
  if (!bytes.ends_with('\0')) return std::nullopt;
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

HostBlock& HostBlock::operator=(HostBlock&& other) noexcept {
  std::swap(block_, other.block_);
  return *this;
}

HostBlock::~HostBlock() {
  if (block_.data) HostHeap().free(block_.data);
}

HostData HostBlock::Release() noexcept { return std::exchange(block_, {0, nullptr}); }

HostBlock HostBlock::CopyOf(const void* bytes, std::size_t size) {
  if (size == 0) return {};
  void* data = HostHeap().allocate(size);
  if (!data) throw std::bad_alloc();
  std::memcpy(data, bytes, size);
  return HostBlock({static_cast<std::int32_t>(size), data});
}

HostBlock HostBlock::Integer(std::int32_t value) {
  HostBlock block = CopyOf(&value, sizeof value);
  block.block_.len = kOneInteger;
  return block;
}

HostBlock HostBlock::Integers(std::span<const std::int32_t> values) {
  return CopyOf(values.data(), values.size_bytes());
}

HostBlock HostBlock::Table(const EcuTable& table) {
  return CopyOf(table.data(), std::span(table).size_bytes());
}

HostBlock HostBlock::Text(const std::string& text) { return CopyOf(text.c_str(), text.size() + 1); }

HostBlock HostBlock::TextList(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list.append(text.c_str(), text.size() + 1);
  return CopyOf(list.data(), list.size());
}

std::string_view HostBlock::bytes() const {
  if (!block_.data || block_.len <= 0) return {};
  return {static_cast<const char*>(block_.data), static_cast<std::size_t>(block_.len)};
}

std::optional<std::int32_t> HostBlock::AsInteger() const {
  if (!block_.data || block_.len != kOneInteger) return std::nullopt;
  return *static_cast<const std::int32_t*>(block_.data);
}

std::optional<std::vector<std::int32_t>> HostBlock::AsIntegers() const {
  return ElementsOf<std::int32_t>(bytes());
}

std::optional<EcuTable> HostBlock::AsShortTable() const { return TableOf<Word>(bytes()); }

std::optional<DescriptorTable> HostBlock::AsIntTable() const { return TableOf<std::int32_t>(bytes()); }

std::optional<std::string> HostBlock::AsText() const {
  const auto text = TextOf(bytes());
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<orv::Text> HostBlock::AsWideText() const {
  const auto text = TextOf(bytes());
  return text ? std::optional(Widen(*text)) : std::nullopt;
}

std::optional<std::vector<std::string>> HostBlock::AsTextList() const {
  std::string_view rest = bytes();
  if (!rest.ends_with('\0')) return std::nullopt;
  std::vector<std::string> texts;
  while (!rest.empty()) {
    texts.emplace_back(rest.substr(0, rest.find('\0')));
    rest.remove_prefix(texts.back().size() + 1);
  }
  return texts;
}

std::optional<std::string> HostBlock::AsBytes() const {
  if (!block_.data) return std::nullopt;
  return std::string(bytes());
}

}  // namespace orv
