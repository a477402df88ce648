#include "MapFiles.h"

#include "ecu/EcuMap.h"

namespace orv::cnv {
namespace {

// Numbers are unsigned 16-bit little-endian; bytes 0 and 1 of every file are not read.
Word WordAt(std::string_view file, std::size_t offset) {
  return static_cast<Word>(static_cast<unsigned char>(file[offset]) |
                           static_cast<unsigned char>(file[offset + 1]) << 8);
}

std::size_t ByteAt(std::string_view file, std::size_t offset) {
  return static_cast<unsigned char>(file[offset]);
}

std::vector<Word> WordsAt(std::string_view file, std::size_t offset, std::size_t count) {
  std::vector<Word> words;
  for (std::size_t word = 0; word < count; ++word) words.push_back(WordAt(file, offset + 2 * word));
  return words;
}

// Degrees to an EcuAngle, as an unsigned division of the hundredths.
Word AngleOf(std::uint64_t degrees) { return static_cast<Word>(degrees * 100 * 65536 / 72000); }

Word CellOf(MapFile type, unsigned cell) {
  switch (type) {
    case MapFile::Injection:
    case MapFile::InjectorCorrection: return static_cast<Word>(2 * cell);
    // The file counts the advance from 232 degrees.
    case MapFile::Ignition: return static_cast<Word>((cell + 232u) * 100u * 65536u / 72000u);
    case MapFile::CoilLoad:
    case MapFile::InjectionPhase: return AngleOf(cell);
  }
  return 0;
}

// Header word 4.
Word KindOf(MapFile type) {
  return type == MapFile::Injection || type == MapFile::InjectorCorrection ? 0 : 2;
}

std::optional<EcuTable> Finished(MapFile type, EcuMap map) {
  const std::size_t words =
      EcuMap::kHeaderWords + map.vertical.size() + map.horizontal.size() + map.cells.size();
  if (words > kMaxTableWords) return std::nullopt;
  map.moduleWords = {KindOf(type), 0, 0, 0, 0xFFFF};
  return map.ToTable();
}

std::optional<EcuTable> ConvertOneAxis(MapFile type, std::string_view file) {
  constexpr std::size_t kHeaderBytes = 3;
  if (file.size() < 7) return std::nullopt;
  const std::size_t points = ByteAt(file, 2);
  if (file.size() != 4 * points + kHeaderBytes) return std::nullopt;
  EcuMap map;
  map.vertical = WordsAt(file, kHeaderBytes, points);
  if (!IsStrictlyIncreasing(map.vertical)) return std::nullopt;
  map.horizontal = {0};
  for (const Word value : WordsAt(file, kHeaderBytes + 2 * points, points))
    map.cells.push_back(CellOf(type, value));
  return Finished(type, std::move(map));
}

std::optional<EcuTable> ConvertTwoAxes(MapFile type, std::string_view file) {
  constexpr std::size_t kHeaderBytes = 4;
  const bool byteCells = type == MapFile::Ignition;
  if (file.size() < (byteCells ? 9u : 10u)) return std::nullopt;
  const std::size_t lines = ByteAt(file, 2), columns = ByteAt(file, 3);
  const std::size_t length =
      byteCells ? (lines + 2) * (columns + 2) : 4 + 2 * (lines + columns + lines * columns);
  // A map needs a point on each axis.
  if (lines == 0 || columns == 0 || file.size() != length) return std::nullopt;

  EcuMap map;
  map.vertical = WordsAt(file, kHeaderBytes, lines);
  map.horizontal = WordsAt(file, kHeaderBytes + 2 * lines, columns);
  if (!IsStrictlyIncreasing(map.vertical) || !IsStrictlyIncreasing(map.horizontal)) return std::nullopt;
  const std::size_t cells = kHeaderBytes + 2 * (lines + columns);
  for (std::size_t cell = 0; cell < lines * columns; ++cell) {
    const unsigned value = byteCells ? ByteAt(file, cells + cell) : WordAt(file, cells + 2 * cell);
    map.cells.push_back(CellOf(type, value));
  }
  return Finished(type, std::move(map));
}

}  // namespace

std::optional<EcuTable> ConvertMapFile(MapFile type, std::string_view file) {
  if (file.size() > kLargestMapFile) return std::nullopt;
  return type == MapFile::InjectorCorrection ? ConvertOneAxis(type, file) : ConvertTwoAxes(type, file);
}

}  // namespace orv::cnv
