/*
 * Seals a database image into one byte string (marker, salt, nonce, then the XChaCha20-Poly1305
 * ciphertext with its tag) and opens it again, with the marker passed as associated data so the
 * tag covers it too. The key comes from Argon2id over the password and the file's salt. A single
 * process-wide RunKey holds the key, the salt it was derived for and a keyed fingerprint of the
 * password, and derives again only when the salt or the fingerprint differs. Sealing reuses the
 * held salt while the password is unchanged, so one derivation serves a whole run. Opening a file
 * with another salt derives again and replaces what is held.
 */
#include "runtime/storage/sealed_image.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sodium.h>
#include <stdexcept>

namespace karvento::storage {

namespace {

// Eight bytes, its terminating NUL included; openImage refuses any input that does not start with
// them.
constexpr char magic[8] = {'K', 'V', 'S', 'E', 'A', 'L', '1', '\0'};
// Marker, salt and nonce lie back to back at the front of every sealed image; with libsodium's
// sizes that is 8 + 16 + 24 = 48 bytes.
constexpr std::size_t headerSize =
    sizeof magic + crypto_pwhash_SALTBYTES + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

// sodium_init answers 1 when the library is already started, so calling this before every seal or
// open costs nothing after the first call.
void ensureSodium() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

// Read by keyDerivations without RunKey's mutex, hence atomic.
std::atomic<int> derivations{0};

bool deriveKey(unsigned char* key, const std::string& password, const unsigned char* salt) {
    // Counted before the attempt, so a derivation that fails is counted too.
    ++derivations;
    return crypto_pwhash(key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES, password.data(), password.size(),
                         salt, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// The key of the run. Deriving it takes 64 MiB and a tenth of a second, so it is derived once, for the
// salt of the first file sealed or opened, and files sealed later in the run take that salt too (each
// seal still draws its own nonce). It lives in guarded memory, is never written anywhere, and is wiped
// when the process ends. The password it came from is known only by a keyed hash, to tell a changed one.
class RunKey {
public:
    // The fingerprint key is drawn fresh for each process, so fingerprints mean nothing outside
    // the run that made them.
    RunKey() {
        ensureSodium();
        key_ = static_cast<unsigned char*>(sodium_malloc(crypto_aead_xchacha20poly1305_ietf_KEYBYTES));
        if (!key_) throw std::runtime_error("no memory for the key");
        crypto_generichash_keygen(hashKey_);
    }
    ~RunKey() {
        sodium_free(key_); // wipes it
        sodium_memzero(hashKey_, sizeof hashKey_);
        sodium_memzero(password_, sizeof password_);
        sodium_memzero(salt_, sizeof salt_);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    // Clearing known_ is what makes the next withKey or forSealing derive again; the wipes only
    // clear the bytes.
    void forget() {
        const std::lock_guard<std::mutex> hold(lock_);
        known_ = false;
        sodium_memzero(key_, crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
        sodium_memzero(password_, sizeof password_);
        sodium_memzero(salt_, sizeof salt_);
    }
    // The key for a file's salt, or nothing when the password gives none.
    template <typename Use> bool withKey(const std::string& password, const unsigned char* salt, Use use) {
        const std::lock_guard<std::mutex> hold(lock_);
        // known_ is cleared before deriving, so a failed derivation leaves no half-written key
        // that a later call would take as valid.
        if (!holds(password, salt)) {
            known_ = false;
            if (!deriveKey(key_, password, salt)) return false;
            // The salt and the fingerprint are recorded only after a successful derivation, and
            // together they decide whether a later call may reuse the key.
            std::memcpy(salt_, salt, sizeof salt_);
            fingerprint(password, password_);
            known_ = true;
        }
        // The callback runs while the non-recursive mutex is held, so it must not call back into
        // the run key.
        use(static_cast<const unsigned char*>(key_));
        return true;
    }
    // The key and salt to seal with: the run's own, or a new salt's when the password changed.
    template <typename Use> bool forSealing(const std::string& password, unsigned char* salt, Use use) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            // With the same password the held salt goes into the header, so withKey finds a match
            // and does not derive. Otherwise a fresh random salt forces a derivation. The lock is
            // released before withKey, which takes the same mutex.
            if (known_ && samePassword(password))
                std::memcpy(salt, salt_, sizeof salt_);
            else
                randombytes_buf(salt, crypto_pwhash_SALTBYTES);
        }
        return withKey(password, salt, use);
    }

private:
    void fingerprint(const std::string& password, unsigned char* out) const {
        crypto_generichash(out, crypto_generichash_BYTES,
                           reinterpret_cast<const unsigned char*>(password.data()), password.size(), hashKey_,
                           sizeof hashKey_);
    }
    bool samePassword(const std::string& password) const {
        unsigned char print[crypto_generichash_BYTES];
        fingerprint(password, print);
        // sodium_memcmp compares in constant time; the temporary fingerprint is wiped before
        // returning.
        const bool same = sodium_memcmp(print, password_, sizeof print) == 0;
        sodium_memzero(print, sizeof print);
        return same;
    }
    bool holds(const std::string& password, const unsigned char* salt) const {
        return known_ && std::memcmp(salt, salt_, sizeof salt_) == 0 && samePassword(password);
    }

    std::mutex lock_;
    unsigned char* key_ = nullptr;
    unsigned char hashKey_[crypto_generichash_KEYBYTES];
    unsigned char password_[crypto_generichash_BYTES] = {};
    unsigned char salt_[crypto_pwhash_SALTBYTES] = {};
    bool known_ = false;
};

// Built on first use by a seal, an open or a forget; its destructor wipes the key when the process
// exits.
RunKey& runKey() {
    static RunKey key;
    return key;
}

} // namespace

std::vector<std::uint8_t> sealImage(const std::vector<std::uint8_t>& image, const std::string& password) {
    ensureSodium();
    // Sized for the largest output, header + image + 16-byte tag; trimmed to what the cipher
    // reports once it has run.
    std::vector<std::uint8_t> out(headerSize + image.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    std::memcpy(out.data(), magic, sizeof magic);
    unsigned char* salt = out.data() + sizeof magic;
    unsigned char* nonce = salt + crypto_pwhash_SALTBYTES;
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long written = 0;
    // The salt pointer points into the header of `out`, so the salt chosen by forSealing is stored
    // in the sealed image.
    const bool sealed = runKey().forSealing(password, salt, [&](const unsigned char* key) {
        crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + headerSize, &written, image.data(),
                                                   image.size(), out.data(), sizeof magic, nullptr, nonce,
                                                   key);
    });
    if (!sealed) throw std::runtime_error("key derivation ran out of memory");
    out.resize(headerSize + written);
    return out;
}

std::optional<std::vector<std::uint8_t>> openImage(const std::vector<std::uint8_t>& sealed,
                                                   const std::string& password) {
    ensureSodium();
    // Anything shorter than header plus tag (64 bytes) or without the marker counts as not a
    // sealed image.
    if (sealed.size() < headerSize + crypto_aead_xchacha20poly1305_ietf_ABYTES ||
        std::memcmp(sealed.data(), magic, sizeof magic) != 0)
        return std::nullopt;
    const unsigned char* salt = sealed.data() + sizeof magic;
    const unsigned char* nonce = salt + crypto_pwhash_SALTBYTES;
    std::vector<std::uint8_t> image(sealed.size() - headerSize);
    unsigned long long read = 0;
    int rc = -1;
    // A failed derivation and a failed tag check both answer nothing, so a caller cannot tell them
    // apart from a wrong password.
    if (!runKey().withKey(password, salt, [&](const unsigned char* key) {
            rc = crypto_aead_xchacha20poly1305_ietf_decrypt(
                image.data(), &read, nullptr, sealed.data() + headerSize, sealed.size() - headerSize,
                sealed.data(), sizeof magic, nonce, key);
        }))
        return std::nullopt;
    if (rc != 0) return std::nullopt;
    // The decrypted length is the ciphertext length minus the 16-byte tag.
    image.resize(read);
    return image;
}

void forgetRunKey() {
    runKey().forget();
}

int keyDerivations() {
    return derivations.load();
}

std::string ownerPassword() {
    const char* set = std::getenv("KARVENTO_OWNER_PASSWORD");
    // An unset or empty variable both fall back to the built-in default.
    return set && *set ? std::string(set) : std::string("Kv7#Flota24!");
}

} // namespace karvento::storage
