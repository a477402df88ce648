#pragma once

// The plug-in shows only the framework's messages, and IDS_MAJOR_ERROR.
