// Any bytes as a map file of each type. A map that comes out must be a whole table that fits its header.

#include "MapFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ecu/EcuMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orv::cnv::MapFile;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (const MapFile type : {MapFile::Injection, MapFile::Ignition, MapFile::InjectorCorrection,
                             MapFile::CoilLoad, MapFile::InjectionPhase}) {
    const auto map = orv::cnv::ConvertMapFile(type, file);
    if (!map) continue;
    if (map->front() != map->size() * 2 || !orv::EcuMap::From(*map)) std::abort();
  }
  return 0;
}
