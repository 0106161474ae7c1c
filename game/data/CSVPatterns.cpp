// The dialect's two patterns on their own: the reader cuts text in one pass of its own, so only code
// that names a pattern links this file, and a program that never does (the page) carries no regex
// engine and builds none at start-up.
#include "game/data/CSVReader.h"

const std::regex CSVReader::SPLIT_RE(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))", std::regex::optimize);
const std::regex CSVReader::LINE_SPLIT_RE("\r\n|\n\r|\n|\r", std::regex::optimize);
