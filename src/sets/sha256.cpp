/*
 * Computes SHA-256 through OpenSSL or, when LRPCITY_SHA256_OPENSSL is not set, through Qt's
 * QCryptographicHash. In both branches State holds the running hash, add feeds it, hex finishes it
 * and toHex spells out the digest; sha256Hex does the whole job for one buffer. A failing OpenSSL
 * call is turned into an Error by unavailable.
 */
#include "sets/sha256.hpp"

#include "model/errors.hpp"

#if LRPCITY_SHA256_OPENSSL
#include <openssl/evp.h>
#else
#include <QByteArray>
#include <QCryptographicHash>
#endif

namespace lrp::sets {

namespace {

// The high half of each byte comes first: 0xAF splits into 10 and 15 and gives "af".
std::string toHex(const unsigned char* digest, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return hex;
}

[[noreturn]] void unavailable() {
    throw Error("SHA-256 is not available from the cryptography library");
}

} // namespace

#if LRPCITY_SHA256_OPENSSL

struct Sha256::State {
    // Null when the allocation fails: the constructor checks for it, and freeing null does
    // nothing.
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
    if (!state_->context || EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr) != 1)
        unavailable();
}

void Sha256::add(std::string_view bytes) {
    if (EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()) != 1) unavailable();
}

std::string Sha256::hex() {
    // Room for the longest digest OpenSSL has; size receives the length really written.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(state_->context, digest, &size) != 1) unavailable();
    return toHex(digest, size);
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        unavailable();
    return toHex(digest, size);
}

#else

struct Sha256::State {
    QCryptographicHash hash{QCryptographicHash::Sha256};
};

Sha256::Sha256() : state_(std::make_unique<State>()) {}

void Sha256::add(std::string_view bytes) {
    // The view refers to the caller's bytes without copying them.
    state_->hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Sha256::hex() {
    const QByteArray digest = state_->hash.result();
    return toHex(reinterpret_cast<const unsigned char*>(digest.constData()),
                 static_cast<std::size_t>(digest.size()));
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
}

#endif

// Defined here because unique_ptr needs the complete State to delete it.
Sha256::~Sha256() = default;

} // namespace lrp::sets
