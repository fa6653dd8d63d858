#pragma once
// What a window or a page offers beside the device: a request to keep the
// moment (F12, a save button), which the front end makes into files and
// hands back, and the figures it shows beside the picture. The front end's
// keeper (keep_on_request.h) asks for these after each turn of the device's
// events; nothing is called up from below.

#include <optional>

#include "keep/kept_files.h"
#include "pc/screen.h"
#include "platform/text_table.h"

namespace morvik {

// The user asked to keep this moment: the picture as the window or the
// page showed it then, and which files.
struct KeepRequest {
    Screen shown;
    bool picture = true;
    bool counts = true;
};

// A place that shows the statistics shows them again at most this often.
inline constexpr double statisticsPeriodMs = 250;

class KeepPlace {
public:
    virtual ~KeepPlace() = default;
    // A request holds a whole screen, so it is taken only when one is
    // waiting, which is asked at every frame.
    virtual bool keepRequestWaiting() const = 0;
    virtual std::optional<KeepRequest> takeKeepRequest() = 0;
    // The files made of a request, to be put where this user finds them.
    virtual void deliverKept(const KeptFiles& files, const KeepRequest& request) = 0;

    // The record's counts (the page's hidden table) and the statistics of
    // the run, for a place that shows them, whenever they are due again.
    virtual bool countsDue() const { return false; }
    virtual void showCounts(const KeptCounts& /*counts*/) {}
    virtual bool statisticsDue() const { return false; }
    virtual void showStatistics(const TextTable& /*statistics*/) {}
};

}  // namespace morvik
