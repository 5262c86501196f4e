// With-iteration: compiled code runs a with-block's body once for each instance a target
// designates. When WithIteratorBegin returns more than 0 the body runs, then again while
// WithIteratorNext returns true; WithIteratorEnd then restores self and other.
//
//     WithIterator it;
//     if (WithIteratorBegin(&it, &self, &other, target) > 0) {
//         do { body(self, other); } while (WithIteratorNext(&it, &self));
//     }
//     WithIteratorEnd(&it, &self, &other);
#pragma once

class CInstance;

struct WithIterator {
    CInstance* savedSelf;
    CInstance* savedOther;
    CInstance** array; // null first, then the instances still to visit
    CInstance** cursor;
    CInstance* single[1]; // the array of a single-instance target
};

// The live targets of all (-3: the room's active list, head to tail) or of an object index (its
// instances with descendants, then those of the current phase's changed lists), each once: a
// memory-manager block of count + 1 pointers holding null and then the targets in that order, or
// null with count 0. The interpreter's with-blocks share it.
CInstance** With_GatherTargets(int target, int& count);

// Targets: -1 self (and -6), -2 other (self and other swap), -3 every live instance of the room
// from the tail of the active list to its head, 0 to 99,999 the live instances of an object with
// its descendants and of the current phase's changed lists, 100,000 and up one live instance.
// Returns the count (0: nothing runs, self and other unchanged); -4, -5 and -7 return -1.
int WithIteratorBegin(WithIterator* iterator, CInstance** self, CInstance** other, int target);
// Moves self to the next instance; false at the end.
bool WithIteratorNext(WithIterator* iterator, CInstance** self);
// Frees the array and restores self and other.
void WithIteratorEnd(WithIterator* iterator, CInstance** self, CInstance** other);
