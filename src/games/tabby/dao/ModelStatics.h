#pragma once

namespace tabby {

// ModelStatics: every static of the model in one place, so that what one test or session leaves
// behind cannot reach the next. A new static list of the model is cleared here.
class ModelStatics {
public:
    // Empties the catalogue, the session's lists and the member records, puts the tuning values
    // back to the table's defaults, stops the server clock and drops the colour palette.
    static void clearAll();
};

} // namespace tabby
