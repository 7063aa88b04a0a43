// The window's commands pointed at hostile files and failing disks: each
// shows its message and leaves the window as it was (Read Graph only empties
// the loaded sectors, which it does before reading).
#include "files/failing_disk.hpp"
#include "window_fixture.hpp"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace lrp::test {
using test_support::FileSizeLimit;

namespace {

class HostileCommands : public WindowTest {
public:
    // Everything a failed command must leave alone.
    struct WindowState {
        QString caption;
        uint32_t seed;
        int32_t counter;
        QImage picture;
        std::vector<bool> buttons;
        int32_t nbNodes;
        bool operator==(const WindowState&) const = default;
    };

    WindowState state() {
        std::vector<bool> buttons;
        for (const char* name : {"ReadGraph", "Button1", "SaveGraph", "SaveImageAsBmp",
                                 "SaveImageAsJpg", "ReadSectors"})
            buttons.push_back(enabled(name));
        return {form->windowTitle(),
                form->session().randSeed(),
                form->session().instanceCounter(),
                form->picture().copy(),
                buttons,
                form->session().store().NbNodes};
    }

    // The folder's entries with their kinds, so a device turned file shows.
    QStringList listing() const {
        QStringList entries;
        for (const QFileInfo& info : QDir(QString::fromStdString(folder.path().string()))
                                         .entryInfoList(QDir::AllEntries | QDir::System |
                                                            QDir::Hidden | QDir::NoDotAndDotDot,
                                                        QDir::Name)) {
            struct stat st {};
            ::lstat(info.filePath().toLocal8Bit().constData(), &st);
            entries << info.fileName() + ":" + QString::number(st.st_mode & S_IFMT, 8) + ":" +
                           QString::number(info.size());
        }
        return entries;
    }

    // A city on screen with a route over it, as the user would have it.
    void cityWithRoute() {
        openWindow();
        newGraph();
        drawRoute();
        env.errors.clear();
    }
};

TEST_F(HostileCommands, ReadGraphOfWhatIsNoSeedFileChangesNothing) {
    cityWithRoute();
    struct Case {
        std::string file;
        const char* error;
    };
    ::mkfifo(path("pipe.dat").c_str(), 0600);
    const Case cases[] = {
        {path("missing.dat"), "Fichier introuvable."},
        {folder.path().string(), "Accès au fichier refusé."},
        {writeFile("plain", "1") + "/city.dat", "Chemin d'accès introuvable."},
        {path("pipe.dat"), "Accès au fichier refusé."},
        {"/dev/zero", "Accès au fichier refusé."},
        {writeFile("long.dat", "123456789012345678901234567890123\r\n"),
         "Saisie numérique incorrecte."},
        {writeFile("big.dat", "2147483648\r\n"), "Saisie numérique incorrecte."},
        {writeFile("small.dat", "-2147483649\r\n"), "Saisie numérique incorrecte."},
        {writeFile("garbage.dat", std::string("\x7f"
                                              "ELF\x02\x01\x01\x00\xff\xfe",
                                              10)),
         "Saisie numérique incorrecte."},
    };
    const WindowState before = state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        env.errors.clear();
        readGraph(c.file);
        EXPECT_EQ(env.errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(state() == before);
        EXPECT_TRUE(overlayShown());
    }
}

// The read stops at the range error and draws nothing; the tables keep what
// was read, which a later Read Sol. cancelled in its dialog draws as far as
// it can: up to route 50, or up to the 441st node.
TEST_F(HostileCommands, ReadSolutionBeyondTheTables) {
    std::string fiftyOne = "51\r\n";
    for (int r = 1; r <= 51; ++r)
        fiftyOne += "route\r\n2\r\n1 2\r\n";
    std::string longRoute = "1\r\nroute\r\n442\r\n";
    for (int j = 1; j <= 442; ++j)
        longRoute += (j % 2 ? "1 " : "2 ");
    for (const std::string& text : {fiftyOne, longRoute}) {
        SCOPED_TRACE(text.substr(0, text.find('\r')));
        openWindow();
        newGraph();
        const WindowState before = state();
        env.errors.clear();
        readSolution(writeFile("routes.txt", text));
        EXPECT_EQ(env.errors, std::vector<std::string>{"Erreur de vérification d'étendue."});
        EXPECT_TRUE(state() == before);

        env.errors.clear();
        readSolution(std::nullopt);
        EXPECT_EQ(env.errors, std::vector<std::string>{"Erreur de vérification d'étendue."});
        EXPECT_FALSE(form->picture() == before.picture); // the legs drawn before the error
    }
}

// An export that cannot be written leaves the old file, the node in its place
// and the folder as they were: no temporary file stays behind.
TEST_F(HostileCommands, FailedExportsKeepWhatWasThere) {
    cityWithRoute();
    struct Case {
        const char* what;
        const char* chosen;  // the name given in the dialog
        const char* written; // the name the export writes
        // Puts what the case needs in place; false when the test may not
        // (making device nodes takes a privilege).
        std::function<bool(const std::string& written)> prepare;
        const char* button;
        const char* reason;
        rlim_t sizeLimit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"missing folder", "no/such/picture", "no/such/picture.Bmp", [](auto&) { return true; },
         "SaveImageAsBmp", "Chemin d'accès introuvable"},
        {"device (a twin of /dev/full)", "full.bmp", "full.Bmp",
         [](const std::string& p) {
             return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
         },
         "SaveImageAsBmp", "Accès au fichier refusé"},
        {"fifo", "pipe", "pipe.jpg",
         [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "SaveImageAsJpg",
         "Accès au fichier refusé"},
        {"full disk over an older picture", "old.bmp", "old.Bmp",
         [this](auto&) { return !writeFile("old.Bmp", "old").empty(); }, "SaveImageAsBmp",
         "Disque plein", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string written = path(c.written);
        if (!c.prepare(written)) continue;
        const QStringList filesBefore = listing();
        const WindowState before = state();
        env.errors.clear();
        env.saveAnswers.push_back(path(c.chosen));
        {
            FileSizeLimit limit(c.sizeLimit);
            press(c.button);
        }
        EXPECT_EQ(env.errors,
                  std::vector<std::string>{std::string(c.reason) + " : " + written + "."});
        EXPECT_EQ(listing(), filesBefore);
        EXPECT_TRUE(state() == before);
    }
    QFile old(QString::fromStdString(path("old.Bmp")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

} // namespace
} // namespace lrp::test
