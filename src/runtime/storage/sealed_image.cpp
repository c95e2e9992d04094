#include "runtime/storage/sealed_image.h"

#include <cstdlib>
#include <cstring>
#include <sodium.h>
#include <stdexcept>

namespace karvento::storage {

namespace {

constexpr char magic[8] = {'K', 'V', 'S', 'E', 'A', 'L', '1', '\0'};
constexpr std::size_t headerSize =
    sizeof magic + crypto_pwhash_SALTBYTES + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

void ensureSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

bool deriveKey(unsigned char* key, const std::string& password, const unsigned char* salt) {
    return crypto_pwhash(key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES, password.data(), password.size(),
                         salt, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

} // namespace

std::vector<std::uint8_t> sealImage(const std::vector<std::uint8_t>& image, const std::string& password) {
    ensureSodium();
    std::vector<std::uint8_t> out(headerSize + image.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    std::memcpy(out.data(), magic, sizeof magic);
    unsigned char* salt = out.data() + sizeof magic;
    unsigned char* nonce = salt + crypto_pwhash_SALTBYTES;
    randombytes_buf(salt, crypto_pwhash_SALTBYTES);
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    if (!deriveKey(key, password, salt)) throw std::runtime_error("key derivation ran out of memory");
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + headerSize, &written, image.data(), image.size(),
                                               out.data(), sizeof magic, nullptr, nonce, key);
    sodium_memzero(key, sizeof key);
    out.resize(headerSize + written);
    return out;
}

std::optional<std::vector<std::uint8_t>> openImage(const std::vector<std::uint8_t>& sealed,
                                                   const std::string& password) {
    ensureSodium();
    if (sealed.size() < headerSize + crypto_aead_xchacha20poly1305_ietf_ABYTES ||
        std::memcmp(sealed.data(), magic, sizeof magic) != 0)
        return std::nullopt;
    const unsigned char* salt = sealed.data() + sizeof magic;
    const unsigned char* nonce = salt + crypto_pwhash_SALTBYTES;
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    if (!deriveKey(key, password, salt)) return std::nullopt;
    std::vector<std::uint8_t> image(sealed.size() - headerSize);
    unsigned long long read = 0;
    int rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
        image.data(), &read, nullptr, sealed.data() + headerSize, sealed.size() - headerSize, sealed.data(),
        sizeof magic, nonce, key);
    sodium_memzero(key, sizeof key);
    if (rc != 0) return std::nullopt;
    image.resize(read);
    return image;
}

std::string ownerPassword() {
    const char* set = std::getenv("KARVENTO_OWNER_PASSWORD");
    return set && *set ? std::string(set) : std::string("Kv7#Flota24!");
}

} // namespace karvento::storage
