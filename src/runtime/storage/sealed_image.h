#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace karvento::storage {

// An encrypted table file holds its whole database image sealed with a key derived from the owner
// password (Argon2id, random salt kept in the file) under XChaCha20-Poly1305. The key is derived once a run
// and kept in memory only.
std::vector<std::uint8_t> sealImage(const std::vector<std::uint8_t>& image, const std::string& password);
// The image, or nothing when the file is not ours or the password is wrong.
std::optional<std::vector<std::uint8_t>> openImage(const std::vector<std::uint8_t>& sealed,
                                                   const std::string& password);

// How many times this run derived a key from a password: once per run, unless the password or the file's
// salt changes.
int keyDerivations();
// Wipes the key kept for the run, so the next seal or open derives it again as a new run would.
void forgetRunKey();

// The owner password: the environment variable KARVENTO_OWNER_PASSWORD, or the built-in default.
std::string ownerPassword();

} // namespace karvento::storage
