#pragma once

// State of the link with the controller, as shown in the window title and
// used to enable the controller commands.
enum LinkState {
    NoController = 0, // no controller port listed, or it could not be opened
    NoAnswer = 1, // the port is open but the controller did not answer
    Connected = 2, // the controller answered the version query
};
