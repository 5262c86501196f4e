// The standard sink: the command split into words, the CD without a drive, and the devices that
// drivers open, kept under their aliases.
#pragma once

#include <string>
#include <vector>

#include "Shim/WinMM/WinMM.h"

MCIERROR WinMM_StandardSink(const char* command, std::string& reply);

// The command's words: runs of characters between spaces, or the text between two quotation marks
// (an unended quotation runs to the end).
std::vector<std::string> WinMM_SplitWords(const char* command);
