#pragma once

namespace orv {

using TextId = unsigned;  // Into the plug-in's string table.

}  // namespace orv
