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

std::string toHex(const unsigned char* digest, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 15];
    }
    return hex;
}

} // namespace

std::string sha256Hex(std::string_view bytes) {
#if LRPCITY_SHA256_OPENSSL
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw Error("SHA-256 is not available from the cryptography library");
    return toHex(digest, size);
#else
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                 QCryptographicHash::Sha256);
    return toHex(reinterpret_cast<const unsigned char*>(digest.constData()),
                 static_cast<std::size_t>(digest.size()));
#endif
}

} // namespace lrp::sets
