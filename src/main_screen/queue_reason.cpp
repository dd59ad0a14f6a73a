#include "main_screen/queue_reason.h"

#include <cstdio>

#include "platform/services.h"
#include "platform/text.h"

namespace motif_attente {

namespace {

// The reason written last; empty once the queue moved again. Until a first
// line, nothing is known of what an earlier run of the program left as its
// last line: the first orders that leave are told too.
std::string dit;
bool connu = false;

void ecrit(const std::string& ligne) {
    const platform::date_time d = platform::now();
    const std::string quand = txt::format(d.year, "0000") + "-" + txt::format(d.month, "00") + "-" +
                              txt::format(d.day, "00") + " " + txt::format(d.hour, "00") + ":" +
                              txt::format(d.minute, "00") + ":" + txt::format(d.second, "00");
    std::fprintf(stderr, "%s %s\n", quand.c_str(), ligne.c_str());
    std::fflush(stderr);
}

}  // namespace

bool deja_dit(const std::string& motif) {
    return connu && motif == dit;
}

void arret(const std::string& motif) {
    if (deja_dit(motif)) return;
    connu = true;
    dit = motif;
    ecrit("hand-over stopped: " + motif);
}

void fin(int transmis, const std::string& motif) {
    // A stop that was never written needs no word that it is over.
    if (transmis > 0 && (!connu || !dit.empty())) {
        connu = true;
        dit.clear();
        ecrit("hand-over resumed: " + std::to_string(transmis) + (transmis == 1 ? " order" : " orders") +
              " handed over");
    }
    if (!motif.empty()) arret(motif);
}

void oublie() {
    dit.clear();
    connu = false;
}

}  // namespace motif_attente
