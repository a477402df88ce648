#pragma once

// The messages that every plug-in holds, as offsets from its first one.
#define DEFAULT_MESSAGE_BASE 17000
#define MESSAGE_UNKNOWN_ERROR 0
#define MESSAGE_BAD_REPLY 1
#define MESSAGE_FIRST_HOST_ERROR 2

// Where most plug-ins keep these; the rules of each say where it differs.
#define IDS_BUSY 17010
#define IDS_CONNECTION_LOST 17011
#define IDS_TRANSMISSION_ERROR 17012
#define IDS_ACTION_ABORTED 17013
#define IDS_MAJOR_ERROR 17014
#define IDS_UNKNOWN_FORMAT 17015
