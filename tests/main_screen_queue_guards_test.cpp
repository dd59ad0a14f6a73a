// The guards of the hand-over that no kill of a healthy run reaches: each
// case makes the very condition a guard is there for (a share that cannot
// tell whether a name is there, a former exchange folder now an empty mount
// point, a start that cannot settle a note, a copy given up, a power cut of
// the server) and checks that the order still reaches the router, once.
// Power cuts are those of the test support: what a folder had not flushed
// is undone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "main_screen/order_queue.h"
#include "main_screen/queue_reason.h"
#include "main_screen_queue_fixture.h"
#include "order/order_file.h"
#include "platform/text_file.h"
#include "support/power_cut.h"

namespace {

namespace fs = std::filesystem;
using platform::file_op;

class queue_guards : public wvtest::queue_test {
  protected:
    const std::string nom = "2026-12-09-12-30-00_01_012_004_.-A-";
    fs::path tablette, reseau;

    void SetUp() override {
        queue_test::SetUp();
        nouveau("");
    }
    // A tablet folder holding one queued order, and an exchange folder, for
    // one case.
    void nouveau(const std::string& cas) {
        tablette = work / ("tablette" + cas);
        reseau = cas.empty() ? net : work / ("reseau" + cas);
        fs::create_directories(tablette);
        echange(reseau);
        wvtest::write_bytes(tablette / nom, commande("012"));
        recues.clear();
    }
    std::vector<std::string> temporaires(const fs::path& d) {
        std::vector<std::string> t;
        for (const std::string& f : fichiers(d))
            if (platform::is_temporary_name(f)) t.push_back(f);
        return t;
    }
    bool note() { return fs::exists(tablette / fichier_commande::nom_note(nom)); }
    // The server makes the rename of the copy onto `p` whose answer never
    // reaches the tablet.
    void renomme_sans_reponse(const fs::path& p) {
        for (const std::string& t : temporaires(reseau)) fs::rename(reseau / t, p);
    }

    // The order's hand-over into `dossier`, cut by a power cut of the tablet
    // just before its copy's rename: from then on nothing reaches a disk
    // (every operation fails), and what was flushed stays: the note, naming
    // the copy's temporary file on that folder.
    void coupe_avant_le_renommage(const fs::path& dossier) {
        bool coupe = false;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (op == file_op::rename && p.parent_path() == dossier) coupe = true;
            return coupe ? EIO : 0;
        });
        file_attente::transmet(tablette, dossier.string());
        platform::set_file_fault_hook(nullptr);
        ASSERT_TRUE(note());
        ASSERT_EQ(temporaires(dossier).size(), 1u);
        ASSERT_FALSE(fs::exists(dossier / file_attente::nom_transmis(nom)));
    }

    // A start with the exchange folder healthy, a hand-over, the router: the
    // order reaches it once (or `fois` times, counting what it got before),
    // and nothing is left of the copy.
    void arrive_une_fois(int fois = 1) {
        file_attente::demarrage(tablette, reseau.string());
        file_attente::transmet(tablette, reseau.string());
        routeur(reseau);
        EXPECT_EQ(recues[commande("012")], fois) << "times the router got the order (0: lost)";
        EXPECT_FALSE(fs::exists(tablette / nom));
        EXPECT_EQ(fichiers(reseau), std::vector<std::string>{}) << "a temporary file left";
        EXPECT_FALSE(note());
    }
};

// A share that cannot say whether the noted temporary file is there (its
// question fails, as a share that does not answer): nothing is known of the
// copy, and the order stays; once it answers, the file still there tells
// that the copy was never renamed.
TEST_F(queue_guards, a_noted_copy_the_share_cannot_tell_is_there_or_not_is_never_taken_for_delivered) {
    coupe_avant_le_renommage(reseau);
    platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
        return op == file_op::stat && platform::is_temporary_name(p.filename().string()) ? EIO : 0;
    });
    file_attente::demarrage(tablette, reseau.string());
    file_attente::transmet(tablette, reseau.string());
    platform::set_file_fault_hook(nullptr);
    EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012"))
        << "taken for delivered, though its copy was never renamed";
    arrive_une_fois();
}

// The exchange folder moved to another share, and the former one's mount
// point left empty (nothing mounted there): the note names a temporary file
// that is not there, but only because that folder holds nothing at all. The
// order goes to today's exchange folder.
TEST_F(queue_guards,
       a_note_of_a_former_folder_now_an_empty_mount_point_never_passes_its_order_for_delivered) {
    const fs::path ancien = work / "ancien";
    echange(ancien);
    coupe_avant_le_renommage(ancien);
    fs::rename(ancien, work / "ailleurs");
    fs::create_directories(ancien);
    arrive_une_fois();
}

// A start whose exchange folder cannot settle the note (its catalogue away,
// or the folder not answering): its removal of the leftovers spares the
// temporary file that the note names, which alone tells the next start that
// the copy was never renamed.
TEST_F(queue_guards, a_start_that_cannot_settle_a_note_spares_the_temporary_file_it_names) {
    for (const bool sans_catalogue : {true, false}) {
        SCOPED_TRACE(sans_catalogue ? "the catalogue away" : "the folder not answering");
        nouveau(sans_catalogue ? "-a" : "-b");
        coupe_avant_le_renommage(reseau);
        const fs::path catalogue = reseau / "velmorin.wdo", ailleurs = work / "velmorin.wdo";
        if (sans_catalogue) {
            fs::rename(catalogue, ailleurs);
        } else {
            platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
                return op == file_op::stat && p.parent_path() == reseau ? EIO : 0;
            });
        }
        file_attente::demarrage(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        if (sans_catalogue) fs::rename(ailleurs, catalogue);
        EXPECT_EQ(temporaires(reseau).size(), 1u) << "the start removed the copy its note names";
        EXPECT_TRUE(note());
        arrive_une_fois();
    }
}

// A copy given up while its note is on the tablet's disk has the note
// removed durably before its temporary file, wherever it is given up: in the
// hand-over (its name taken by another order, and the share no longer able
// to tell whether the next second is free), or when a note is settled as
// never renamed (its temporary file still there) and the order is copied
// anew. A power cut of the tablet falls before each operation after that
// decision in turn, or after the last: whatever the tablet's disk lost, no
// start ever finds a note whose temporary file is gone.
TEST_F(queue_guards, a_copy_given_up_has_its_note_removed_durably_before_its_temporary_file) {
    struct cas {
        const char* nom;
        bool note_laissee;  // a note left by a cut just before the rename, settled by the next hand-over
    };
    for (const cas& c : {cas{"given up in the hand-over", false}, cas{"settled as never renamed", true}}) {
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(std::string(c.nom) + ", a power cut before operation " + std::to_string(k) +
                         " after the decision");
            nouveau(std::string("-") + (c.note_laissee ? "n" : "h") + std::to_string(k));
            if (c.note_laissee)
                coupe_avant_le_renommage(reseau);
            else  // another tablet's order of the same second, under this order's name
                wvtest::write_bytes(reseau / file_attente::nom_transmis(nom), commande("013"));
            wvtest::power_cut courant({tablette, reseau});
            bool decide = false;
            int apres = 0;
            platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
                if (decide && ++apres >= k) return EIO;
                int e = 0;
                // The decision: the noted temporary file is found still there;
                // or the share cannot tell whether the next second is free.
                if (!decide && op == file_op::stat && p.parent_path() == reseau) {
                    if (c.note_laissee && platform::is_temporary_name(p.filename().string())) decide = true;
                    if (!c.note_laissee && p.extension() == ".txt") {
                        decide = true;
                        e = EIO;
                    }
                }
                courant.seen(op, p, e);
                return e;
            });
            file_attente::transmet(tablette, reseau.string());
            platform::set_file_fault_hook(nullptr);
            ASSERT_TRUE(decide);
            // The server keeps what it was given.
            courant.undo(tablette);
            arrive_une_fois();
            if (!c.note_laissee) {
                EXPECT_EQ(recues[commande("013")], 1) << "the other tablet's order";
            }
        }
    }
}

// A copy renamed, its network folder not flushed after it (the flush failed;
// a kill there leaves the same): the next start finds it renamed and lets the
// order leave the tablet only once the server holds the rename on its disk.
// A power cut of the server then takes nothing back.
TEST_F(queue_guards,
       a_copy_found_renamed_at_a_start_is_on_the_servers_disk_before_its_order_leaves_the_tablet) {
    // The server's flush works again at that start, or it still fails there.
    for (const bool flush_au_demarrage : {true, false}) {
        SCOPED_TRACE(flush_au_demarrage ? "the flush works at the start"
                                        : "the flush fails at the start too");
        nouveau(flush_au_demarrage ? "-f" : "-e");
        wvtest::power_cut courant({tablette, reseau});
        bool panne = true, renommee = false;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (op == file_op::rename && p.parent_path() == reseau) renommee = true;
            const int e = panne && renommee && op == file_op::sync_folder && p == reseau ? EIO : 0;
            courant.seen(op, p, e);
            return e;
        });
        file_attente::transmet(tablette, reseau.string());
        ASSERT_TRUE(note());
        ASSERT_TRUE(fs::exists(reseau / file_attente::nom_transmis(nom)));
        panne = !flush_au_demarrage;
        file_attente::demarrage(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        EXPECT_EQ(fs::exists(tablette / nom), !flush_au_demarrage)
            << (flush_au_demarrage ? "not taken as delivered"
                                   : "gone while its rename was not on the server's disk");
        courant.undo(reseau);
        arrive_une_fois();
    }
}

}  // namespace

namespace {

// A rename refused by the share for good (its rights forbid it; a share
// that vetoes the name answers ENOENT): the temporary file still there tells
// that it was not made, and the copy is given up whole, leaving nothing that
// someone clearing the share's hidden files could take away from under a
// note. Once the rename is allowed, the order reaches the router once.
TEST_F(queue_guards, a_rename_refused_for_good_leaves_nothing_to_clear_and_its_order_arrives_once_later) {
    for (const int refus : {EACCES, ENOENT}) {
        SCOPED_TRACE(std::strerror(refus));
        nouveau(std::string("-r") + std::to_string(refus));
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            return op == file_op::rename && p.parent_path() == reseau ? refus : 0;
        });
        for (int dessin = 0; dessin < 3; ++dessin) file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012"));
        EXPECT_EQ(temporaires(reseau), std::vector<std::string>{}) << "a copy left for someone to clear";
        EXPECT_FALSE(note());
        // Someone clears the share's hidden files all the same.
        for (const std::string& t : temporaires(reseau)) fs::remove(reseau / t);
        arrive_une_fois();
    }
}

// A rename reported failed (EIO) while the exchange folder's path comes to
// lead to another exchange folder (the share gone and another mounted at its
// place). Whether the folder held still answers (the temporary file there:
// not made) or cannot tell, the copy is never taken for delivered because
// the new folder lacks its temporary file: the order reaches that folder's
// router once.
TEST_F(queue_guards, a_rename_reported_failed_while_the_folders_path_moves_on_never_loses_its_order) {
    for (const bool repond : {true, false}) {
        SCOPED_TRACE(repond ? "the folder held answers" : "the folder held cannot tell");
        nouveau(repond ? "-p1" : "-p0");
        const fs::path ancien = work / (repond ? "ancien-p1" : "ancien-p0");
        bool parti = false;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (p.parent_path() != reseau) return 0;
            if (op == file_op::stat && parti && !repond) return EIO;
            if (op != file_op::rename || parti) return 0;
            parti = true;
            fs::rename(reseau, ancien);
            echange(reseau);
            return EIO;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        ASSERT_TRUE(parti);
        EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012"));
        arrive_une_fois();
    }
}

// A rename reported failed (EIO) by a folder whose path still answers but
// which cannot tell whether the temporary file is there: nothing is known of
// the copy, and the order stays on the tablet with its note. Once the
// folder answers, the temporary file still there tells that the rename was
// not made, gone that it was: the order reaches the router once either way.
TEST_F(queue_guards, a_rename_the_folder_cannot_tell_made_or_not_is_never_taken_for_made) {
    for (const bool faite : {false, true}) {
        SCOPED_TRACE(faite ? "made" : "not made");
        nouveau(faite ? "-u1" : "-u0");
        bool renomme = false;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (p.parent_path() != reseau) return 0;
            if (op == file_op::rename && !renomme) {
                renomme = true;
                if (faite) renomme_sans_reponse(p);
                return EIO;
            }
            return renomme && op == file_op::stat && platform::is_temporary_name(p.filename().string()) ? EIO
                                                                                                        : 0;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        ASSERT_TRUE(renomme);
        EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012")) << "taken for made";
        EXPECT_TRUE(note());
        arrive_une_fois();
    }
}

// The check of the folder's path around the rename. Just before it, a path
// that does not answer stops the hand-over: the folder held may be one gone
// from its path (here moved away), and a copy put there would reach no
// router. Just after it, a path that leads nowhere (ENOENT, ENOTDIR,
// ENOTCONN: the share and its mount point gone, a FUSE client ended) tells
// that the copy went into a folder no longer there: it is sent again unless
// found where the path leads once it answers. Either way the order reaches
// the router of the folder found there later once.
TEST_F(queue_guards, a_path_silent_before_the_rename_or_gone_after_it_never_loses_its_order) {
    struct cas {
        const char* quoi;
        bool apres;  // the path fails after the rename, not before it
        int erreur;
    };
    const std::vector<cas> cas_ = {
        {"silent before", false, EIO},
        {"gone after", true, ENOENT},
        {"a file in its place after", true, ENOTDIR},
        {"its FUSE client ended after", true, ENOTCONN},
    };
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.quoi);
        nouveau(std::string("-g") + std::to_string(&c - cas_.data()));
        const fs::path ancien = work / ("ancien-g" + std::to_string(&c - cas_.data()));
        bool renomme = false, parti = false;
        const auto part = [&] {
            if (!parti) fs::rename(reseau, ancien);
            parti = true;
        };
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (op == file_op::rename && p.parent_path() == reseau) {
                renomme = true;
                if (c.apres) part();
                return 0;
            }
            if (op != file_op::stat || p != reseau || c.apres != renomme) return 0;
            part();
            return c.erreur;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        ASSERT_TRUE(parti);
        EXPECT_EQ(renomme, c.apres) << "renamed into a folder whose path does not answer";
        EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012"));
        echange(reseau);
        arrive_une_fois();
    }
}

// The server stops answering just after it made the rename (reported made,
// or reported failed with the folder telling nothing more), and the router
// takes the copy meanwhile: the check of the folder's path gets no answer.
// That is no sign of another folder at the path: the note stays as it was,
// and once the server answers, the temporary file gone tells that the order
// was delivered. Read as a folder gone, the copy would be marked uncertain,
// not found again, and sent twice.
TEST_F(queue_guards, a_path_that_does_not_answer_just_after_a_rename_never_sends_its_order_twice) {
    for (const bool signalee : {false, true}) {
        SCOPED_TRACE(signalee ? "the rename reported failed" : "the rename reported made");
        nouveau(signalee ? "-s1" : "-s0");
        bool renomme = false;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (op == file_op::rename && p.parent_path() == reseau && !renomme) {
                renomme = true;
                if (!signalee) return 0;
                renomme_sans_reponse(p);
                return EIO;
            }
            if (!renomme || op != file_op::stat) return 0;
            if (p == reseau) routeur(reseau);
            return p == reseau || signalee ? EIO : 0;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        ASSERT_TRUE(renomme);
        EXPECT_EQ(recues[commande("012")], 1);
        EXPECT_EQ(wvtest::read_bytes(tablette / nom), commande("012")) << "left the tablet unconfirmed";
        arrive_une_fois();
    }
}

// A folder without a rename that keeps the name it is given (a FUSE client
// answering EINVAL) gets a link, which such a client may report failed
// though it made it: it looks the new name up after the link, and the
// router took the copy in between (ENOENT). The folder shows the temporary
// file alone, as if no link was made, but the link left its trace on the
// file. A link made and reported failed otherwise cannot be told from one
// refused: its copy is put again, a duplicate, never a loss. Another order
// found under the name is a name taken, whatever the client answered: the
// copy goes under the next second, and both orders arrive once.
TEST_F(queue_guards, a_link_reported_failed_is_judged_by_what_the_folder_shows_and_the_order_never_lost) {
    struct cas {
        const char* nom;
        bool faite;  // the link was made
        bool prise;  // the router took the new name before the client's answer
        bool autre;  // another order under the name before the client's answer
        int erreur;  // what the client answers
        int fois;    // times the router gets the order
    };
    const std::vector<cas> cas_ = {
        {"made, the router took it, reported failed", true, true, false, ENOENT, 1},
        {"made, the router took it, reported failed otherwise", true, true, false, EIO, 2},
        {"made and still there, reported failed", true, false, false, ENOENT, 1},
        {"not made, reported failed", false, false, false, ENOENT, 1},
        {"no links on this folder", false, false, false, EPERM, 1},
        {"not made, another order under the name", false, false, true, EIO, 1},
        {"not made, another order under the name, ENOENT", false, false, true, ENOENT, 1},
    };
    const std::string autre = commande("099");
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.nom);
        nouveau(std::string("-l") + std::to_string(&c - cas_.data()));
        int liens = 0;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (p.parent_path() != reseau) return 0;
            if (op == file_op::rename && liens == 0) return EINVAL;
            if (op != file_op::link) return 0;
            if (++liens > 1) return 0;
            if (c.faite) {
                for (const std::string& t : temporaires(reseau)) fs::create_hard_link(reseau / t, p);
                if (c.prise) routeur(reseau);
            }
            if (c.autre) wvtest::write_bytes(p, autre);
            return c.erreur;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        EXPECT_EQ(liens, 1);
        EXPECT_FALSE(fs::exists(tablette / nom)) << "the hand-over stopped";
        arrive_une_fois(c.fois);
        EXPECT_EQ(recues[autre], c.autre ? 1 : 0) << "times the router got the other order";
    }
}

// A link refused (rights, a full disk, a failing server) while something
// else touches the temporary file: its rights changed, an extended attribute
// set by an indexer, its times put back by a backup, or set to others. The
// file's change time moves as a link's would, yet no link was made: the copy
// is put under its name all the same, and the order arrives once. ENOENT,
// the answer of a link made whose name the router took, is no proof either
// when the file changed in a way no link changes it.
TEST_F(queue_guards, a_link_refused_while_something_touches_the_temporary_file_never_loses_its_order) {
    enum class touche { droits, attribut, temps_remis, temps_changes };
    const auto fais = [](touche t, const fs::path& f) {
        struct stat st {};
        ASSERT_EQ(::stat(f.c_str(), &st), 0);
        // Repeated until the file's change time shows it (a clock coarser than
        // the steps since the write would hide it, and the link be judged by
        // nothing).
        for (int i = 0; i < 1000; ++i) {
            switch (t) {
                case touche::droits:
                    ASSERT_EQ(::chmod(f.c_str(), 0600), 0);
                    break;
                case touche::attribut:
                    ASSERT_EQ(::setxattr(f.c_str(), "user.indexed", "1", 1, 0), 0) << std::strerror(errno);
                    break;
                case touche::temps_remis:
                case touche::temps_changes: {
                    auto temps = std::array{st.st_atim, st.st_mtim};
                    if (t == touche::temps_changes)
                        temps[0].tv_sec = temps[1].tv_sec = st.st_mtim.tv_sec - 3600;
                    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), temps.data(), 0), 0);
                    break;
                }
            }
            struct stat apres {};
            ASSERT_EQ(::stat(f.c_str(), &apres), 0);
            if (apres.st_ctim.tv_sec != st.st_ctim.tv_sec || apres.st_ctim.tv_nsec != st.st_ctim.tv_nsec)
                return;
            ::usleep(1000);
        }
        FAIL() << "the change time never moved";
    };
    struct cas {
        int erreur;
        touche t;
        const char* quoi;
    };
    std::vector<cas> cas_;
    for (const int e : {EPERM, EIO, ENOSPC}) {
        cas_.push_back({e, touche::droits, "rights changed"});
        cas_.push_back({e, touche::attribut, "extended attribute set"});
        cas_.push_back({e, touche::temps_remis, "times put back"});
    }
    cas_.push_back({ENOENT, touche::droits, "rights changed"});
    cas_.push_back({ENOENT, touche::temps_changes, "times set to others"});
    for (const cas& c : cas_) {
        SCOPED_TRACE(std::string(std::strerror(c.erreur)) + ", " + c.quoi);
        nouveau(std::string("-t") + std::to_string(&c - cas_.data()));
        int liens = 0;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (p.parent_path() != reseau) return 0;
            if (op == file_op::rename && liens == 0) return EINVAL;
            if (op != file_op::link) return 0;
            ++liens;
            for (const std::string& t : temporaires(reseau)) fais(c.t, reseau / t);
            return c.erreur;
        });
        file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        EXPECT_EQ(liens, 1);
        routeur(reseau);
        EXPECT_EQ(recues[commande("012")], 1) << "times the router got the order (0: lost)";
        arrive_une_fois();
    }
}

// Why a hand-over stops is written on the standard error, as the screen
// writes what the hand-over left: the date and time, the operation, the file
// and the system's message, once when the reason changes, never at each
// drawing; a hand-over that goes through after a stop says how many orders
// left, and the next stop is told again.
TEST_F(queue_guards, why_the_hand_over_stops_is_told_once_each_time_the_reason_changes) {
    const std::string quand = "2026-12-09 12:34:56 ";
    const std::string refuse =
        quand + "hand-over stopped: rename of the copy of 2026-12-09-12-30-00_01_012_004_ refused: " +
        std::string(std::strerror(EACCES)) + "\n";
    const std::string sans_catalogue =
        quand + "hand-over stopped: exchange folder " + reseau.string() + " holds no velmorin.wdo\n";
    bool refus = true;
    platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
        return refus && op == file_op::rename && p.parent_path() == reseau ? EACCES : 0;
    });
    motif_attente::oublie();
    const auto dessins = [&](int n) {
        testing::internal::CaptureStderr();
        for (int i = 0; i < n; ++i) {
            const file_attente::bilan b = file_attente::transmet(tablette, reseau.string());
            motif_attente::fin(b.transmis, b.motif);
        }
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(dessins(3), refuse);
    fs::rename(reseau / "velmorin.wdo", work / "velmorin.wdo");
    EXPECT_EQ(dessins(2), sans_catalogue);
    fs::rename(work / "velmorin.wdo", reseau / "velmorin.wdo");
    EXPECT_EQ(dessins(2), refuse) << "the reason changed back";
    refus = false;
    EXPECT_EQ(dessins(1), quand + "hand-over resumed: 1 order handed over\n");
    EXPECT_FALSE(fs::exists(tablette / nom));
    routeur(reseau);
    wvtest::write_bytes(tablette / nom, commande("012"));
    refus = true;
    EXPECT_EQ(dessins(2), refuse) << "a stop after a hand-over that went through";
}

}  // namespace

namespace {

// Every removal of a temporary file passes through the file hook, so that a
// power cut of the tests can take it back: the start's removal of
// leftovers, a temporary file removed after its write failed, and the
// temporary name left beside the final one by a link.
TEST_F(queue_guards, every_removal_of_a_temporary_file_passes_through_the_file_hook) {
    struct cas {
        const char* nom;
        file_op op;  // the operation made to fail, or the rename that falls back to a link
        int erreur;
    };
    const std::vector<cas> cas_ = {
        {"the start's removal of the leftovers", file_op::create, 0},
        {"a write that failed", file_op::sync, EIO},
        {"a link in place of a rename", file_op::rename, EINVAL},
    };
    for (const cas& c : cas_) {
        SCOPED_TRACE(c.nom);
        nouveau(std::string("-s") + std::to_string(&c - cas_.data()));
        std::string reste;
        if (c.erreur == 0) {
            reste = platform::temporary_name(file_attente::nom_transmis(nom));
            wvtest::write_bytes(reseau / reste, "x");
        }
        std::vector<std::string> retires;
        platform::set_file_fault_hook([&](file_op op, const fs::path& p) {
            if (p.parent_path() != reseau) return 0;
            const std::string f = p.filename().string();
            if (op == file_op::remove && platform::is_temporary_name(f)) retires.push_back(f);
            return op == c.op && (op != file_op::rename || retires.empty()) ? c.erreur : 0;
        });
        if (c.erreur == 0)
            file_attente::demarrage(tablette, reseau.string());
        else
            file_attente::transmet(tablette, reseau.string());
        platform::set_file_fault_hook(nullptr);
        EXPECT_EQ(retires.size(), 1u);
        EXPECT_EQ(temporaires(reseau), std::vector<std::string>{});
        if (!reste.empty()) {
            EXPECT_EQ(retires, std::vector<std::string>{reste});
        }
    }
}

}  // namespace
