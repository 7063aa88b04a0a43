#pragma once
// The few kinds of failure the system reports. Each one's text is the message
// the user sees, exactly as it is shown in the error box.
#include <stdexcept>
#include <string>

namespace lrp {

inline constexpr const char* kRangeErrorText = "Erreur de vérification d'étendue";
inline constexpr const char* kOverflowErrorText = "Débordement d'entier";
inline constexpr const char* kFileNotFoundText = "Fichier introuvable";
inline constexpr const char* kNumberFormatText = "Saisie numérique incorrecte";
inline constexpr const char* kDisconnectedText = "Erreur grave : GRAPHE NON CONNEXE";
inline constexpr const char* kDepotLimitNotice = "grosse connerie sur le hubs";

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a table's declared range, a value outside its type.
class RangeError : public Error {
public:
    RangeError() : Error(kRangeErrorText) {}
};

// An integer operation whose result does not fit its type.
class OverflowError : public Error {
public:
    OverflowError() : Error(kOverflowErrorText) {}
};

// A file that cannot be opened, read or written.
class InputOutputError : public Error {
public:
    using Error::Error;
};

// Text found where a number was expected.
class NumberFormatError : public Error {
public:
    NumberFormatError() : Error(kNumberFormatText) {}
    explicit NumberFormatError(const std::string& text) : Error(text) {}
};

// More depots would be needed than the depot tables hold. The user is shown
// the notice first, then the range error itself.
class DepotLimitError : public RangeError {
public:
    const char* notice() const noexcept { return kDepotLimitNotice; }
};

// A command-line argument that cannot be used. The text names the argument
// and says what was expected, on one line.
class ArgumentError : public Error {
public:
    ArgumentError(const std::string& argument, const std::string& expected)
        : Error(argument + ": " + expected) {}
};

// The street graph is not strongly connected: the program must end.
class FatalError : public Error {
public:
    FatalError() : Error(kDisconnectedText) {}
};

} // namespace lrp
