// One fuzz input through the program's readers: its first byte chooses the reader, the rest
// is the file it reads (a data file of the current or an older format, a channel or view
// list, the settings store). A data file that loads is calculated and exported in every
// form. A refused file is an outcome; anything that escapes as another exception is a
// fault and aborts, so that the fuzzer and the replay both see it.
#pragma once

#include <string>
#include <string_view>

namespace kestrune_fuzz {

// Everything the readers need once per process: the unit tables, a silent message
// handler, a folder of its own for the files and the settings store.
void PrepareOnce(const std::string& workFolder);

void FuzzOneInput(std::string_view input);

}  // namespace kestrune_fuzz
