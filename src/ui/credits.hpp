#pragma once
// The credits shown in the main window's text box, one entry per line.
#include <array>

namespace lrp {

inline constexpr std::array<const char*, 11> kCreditsLines{
    "Version originale de ce programme : ",
    "les contributeurs de lrpcity",
    "",
    "2008",
    "Reprise et adaptée au Location Routing Problem",
    "",
    "les contributeurs de lrpcity (générateur)",
    "les contributeurs de lrpcity (fichiers)",
    "les contributeurs de lrpcity (dessin)",
    "les contributeurs de lrpcity (fenêtre)",
    "",
};

} // namespace lrp
