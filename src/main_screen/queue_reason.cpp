#include "main_screen/queue_reason.h"

#include <cstdio>

#include "platform/services.h"
#include "platform/text.h"

namespace motif_attente {

namespace {

// The reason written last; empty once the queue moved again (or before any).
std::string dit;

void ecrit(const std::string& ligne) {
    const platform::date_time d = platform::now();
    const std::string quand = txt::format(d.year, "0000") + "-" + txt::format(d.month, "00") + "-" +
                              txt::format(d.day, "00") + " " + txt::format(d.hour, "00") + ":" +
                              txt::format(d.minute, "00") + ":" + txt::format(d.second, "00");
    std::fprintf(stderr, "%s %s\n", quand.c_str(), ligne.c_str());
    std::fflush(stderr);
}

}  // namespace

void arret(const std::string& motif) {
    if (motif == dit) return;
    dit = motif;
    ecrit("hand-over stopped: " + motif);
}

void fin(int transmis, const std::string& motif) {
    // A stop that was never written needs no word that it is over.
    if (transmis > 0 && !dit.empty()) {
        dit.clear();
        ecrit("hand-over resumed: " + std::to_string(transmis) + (transmis == 1 ? " order" : " orders") +
              " handed over");
    }
    if (!motif.empty()) arret(motif);
}

void oublie() {
    dit.clear();
}

}  // namespace motif_attente
