// The keys of the ServerCode table: the game server's result codes.
#pragma once

// clang-format off
enum class EIDCSVServerCode {
    ConnectError = -1,
    SystemError = 1,
    SomeParamEmpty = 18,
    TooManyRequest = 27,
    EmptyFile = 29, ErrorFileName, Error31, Error32, Error33, Error34, Error35, Error36,
    DuplicateCode = 43,
    WrongName = 47, Error48, ServerRestarting, Error50, ErrorChannelID,
    ClientOldVersion = 55, OpenServerTime,
    Error1000 = 1000, Error1001, Error1002, Error1003, Error1004, Error1005, Error1006, Error1007, Error1008, Error1009,
    Error1010,
    Error2001 = 2001, Error2002, Error2003, Error2004,
    Error3001 = 3001,
    Error4201 = 4201, Error4202, Error4203, Error4204, Error4205, Error4206, Error4207, Error4208, Error4209,
};
// clang-format on
