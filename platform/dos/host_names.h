// File names between the two worlds: inside the programs a name is code page
// 437 bytes, as the user typed it or as DOS would have stored it; on the host
// it is UTF-8. Directories are host paths ("/" separated, UTF-8).
//
// DOS ignored letter case, so looking up an existing entry does too, and new
// entries are created with the capitals DOS would have given them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Code page 437 bytes to a UTF-8 host name (ASCII stays as it is).
std::string Cp437ToHost(std::string_view cp437);
// A UTF-8 host name to code page 437; a character the code page lacks, and a
// byte that is not valid UTF-8, becomes "?".
std::string HostToCp437(std::string_view utf8);

// The capital DOS gives a code page 437 letter in a file name: a-z and the
// accented letters that have a capital in the code page (ä Ä, ö Ö, ü Ü, é É,
// å Å, æ Æ, ç Ç, ñ Ñ).
char UpCaseName(char c);
std::string UpperName(std::string_view cp437);
bool SameName(std::string_view a, std::string_view b);

// dir joined with a host name, with exactly one "/" between them.
std::string JoinHost(std::string_view dir, std::string_view hostName);

// The host path of the existing entry dir/name whose components match name
// ignoring case; name is code page 437 and may hold several components
// separated by "/". Empty when some component does not exist.
std::optional<std::string> LookupExisting(std::string_view dir, std::string_view name);

// As LookupExisting, but a component that does not exist (and all after it)
// is given in capitals: the path under which DOS would have created it.
std::string FindExisting(std::string_view dir, std::string_view name);

}  // namespace dos
