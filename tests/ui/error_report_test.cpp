/*
 * Checks how a failure inside a command reaches the user. errorBoxText finishes the text of an
 * error box, and runReported runs a command and turns what it throws into boxes or into the end of
 * the program. The boxes land in the errors and messages lists of a FakeEnvironment, which the
 * tests compare with the exact French texts.
 */
#include "fake_environment.hpp"
#include "model/errors.hpp"
#include "ui/error_report.hpp"

#include <gtest/gtest.h>

namespace lrp {
namespace {

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The last byte decides: "2" (0x32) and "/" (0x2F) are greater than "." (0x2E) and get a stop,
    // "-" (0x2D) does not. The accent case needs an unsigned comparison, since a signed char would
    // make that byte negative.
    const Case cases[] = {
        {"Fichier introuvable", "Fichier introuvable."},
        {"Erreur de vérification d'étendue", "Erreur de vérification d'étendue."},
        {"Taille 12", "Taille 12."},
        {"Déjà fini.", "Déjà fini."},
        {"Ouvert (lecture)", "Ouvert (lecture)"}, // ")" lies below "."
        {"a-", "a-"},
        {"chemin/", "chemin/."},
        {"accent é", "accent é."}, // the last byte of "é" lies above "."
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorBoxText(c.text), c.shown) << c.text;
}

TEST(RunReported, ShowsTheFailureAndGoesOn) {
    test::FakeEnvironment env;
    bool after = false;
    runReported(env, nullptr, [] { throw OverflowError(); });
    // Reached only if the first call swallowed its exception.
    runReported(env, nullptr, [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(env.errors, std::vector<std::string>{"Débordement d'entier."});
    EXPECT_TRUE(env.messages.empty());
}

TEST(RunReported, DepotLimitShowsItsNoticeBeforeTheRangeError) {
    test::FakeEnvironment env;
    runReported(env, nullptr, [] { throw DepotLimitError(); });
    EXPECT_EQ(env.messages, std::vector<std::string>{"grosse connerie sur le hubs"});
    EXPECT_EQ(env.errors, std::vector<std::string>{"Erreur de vérification d'étendue."});
}

TEST(RunReported, DisconnectedGraphIsShownThenEndsTheProgram) {
    test::FakeEnvironment env;
    try {
        runReported(env, nullptr, [] { throw FatalError(); });
        // Reached if runReported returns, because the fake exitNow leaves by throwing.
        FAIL() << "the program should have ended";
    } catch (const test::ExitRequested& exit) {
        EXPECT_EQ(exit.status, 1);
    }
    // The text must be recorded before exitNow, whose throw skips whatever follows it.
    EXPECT_EQ(env.messages, std::vector<std::string>{"Erreur grave : GRAPHE NON CONNEXE"});
}

} // namespace
} // namespace lrp
