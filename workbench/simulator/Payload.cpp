#include "simulator/Payload.h"

#include <algorithm>
#include <cstring>

#include "ui/Texts.h"

namespace orv::sim {
namespace {

template <class Element>
Payload Pack(const std::vector<Element>& elements) {
  std::string bytes(elements.size() * sizeof(Element), '\0');
  std::copy_n(reinterpret_cast<const char*>(elements.data()), bytes.size(), bytes.begin());
  return Payload::Bytes(std::move(bytes));
}

template <class Element>
std::vector<Element> Unpack(const Payload& payload) {
  std::vector<Element> elements(payload.data ? payload.data->size() / sizeof(Element) : 0);
  if (!elements.empty())
    std::memcpy(elements.data(), payload.data->data(), elements.size() * sizeof(Element));
  return elements;
}

}  // namespace

Payload::Payload(int integer) : Payload(Integers({integer})) { len = kOneInteger; }

Payload::Payload(const EcuTable& table) : Payload(Pack(table)) {}

Payload::Payload(const std::string& text) : Payload(Bytes(text + '\0')) {}

Payload Payload::Bytes(std::string bytes) {
  Payload payload;
  payload.len = static_cast<int>(bytes.size());
  payload.data = std::move(bytes);
  return payload;
}

Payload Payload::Integers(const std::vector<int>& values) { return Pack(values); }

Payload Payload::TextList(const Names& texts) {
  std::string bytes;
  for (const std::string& text : texts) bytes.append(text).push_back('\0');
  return Bytes(std::move(bytes));
}

int Payload::integer() const {
  const std::vector<int> values = integers();
  return values.empty() ? 0 : values.front();
}

std::vector<int> Payload::integers() const { return Unpack<int>(*this); }

EcuTable Payload::words() const { return Unpack<Word>(*this); }

std::string Payload::text() const { return data ? data->substr(0, data->find('\0')) : ""; }

Names Payload::texts() const {
  Names texts;
  for (std::size_t first = 0; data && first < data->size(); first += texts.back().size() + 1) {
    texts.emplace_back(data->c_str() + first);
  }
  return texts;
}

std::string Describe(const Payload& payload) {
  if (!payload.data) return "nothing";
  if (payload.len == kOneInteger) return std::to_string(payload.integer());
  if (payload.text().size() + 1 == payload.data->size()) return '"' + payload.text() + '"';
  std::string words;
  for (const Word word : payload.words()) words += Format(words.empty() ? "%u" : ", %u", word);
  return '{' + words + '}';
}

std::ostream& operator<<(std::ostream& out, const Payload& payload) { return out << Describe(payload); }

}  // namespace orv::sim
