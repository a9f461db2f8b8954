#pragma once

#include "runtime/Ref.h"

#include <functional>

namespace duzeva::zentile {

class GNode;

/// The children of one node, rearmost first, linked through the children themselves.
///
/// The list remembers the child that was last reached by index, so a loop over the indices, in either direction,
/// takes one step for each.
class GChildList {
public:
    /// Steps through a list that may change meanwhile: a child that leaves before its turn is passed over, and the
    /// others still get theirs. Walks must end in the reverse order of their start, as locals do.
    class Walk {
    public:
        enum class From { First, Last };

        explicit Walk(GChildList& list, From from = From::First);
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { _list._walks = _outer; }

        /// The next child, or null at the end.
        GNode* next();

    private:
        friend class GChildList;

        GChildList& _list;
        Walk* _outer;
        GNode* _upcoming;
        From _from;
    };

    GChildList() = default;
    GChildList(const GChildList&) = delete;
    GChildList& operator=(const GChildList&) = delete;
    ~GChildList();

    const Ref<GNode>& first() const { return _first; }
    const Ref<GNode>& last() const { return _last; }
    int count() const { return _count; }

    /// The first child for an index below 0, and null for one past the end.
    GNode* at(int index) const;
    int indexOf(const GNode* child) const;

    /// Links a node that is in no list, ahead of `before`, or last when that is null.
    void insert(GNode* child, GNode* before);
    void remove(GNode* child);
    /// Moves a child ahead of another, or to the end when that is null.
    void move(GNode* child, GNode* before);
    void swap(GNode* child1, GNode* child2);

    /// A stable merge sort that allocates nothing.
    void sort(const std::function<double(GNode*)>& valueOf, bool largestFirst);

private:
    Ref<GNode> _first;
    Ref<GNode> _last;
    int _count = 0;
    mutable Ref<GNode> _cursor;
    mutable int _cursorIndex = 0;
    Walk* _walks = nullptr;
};

} // namespace duzeva::zentile
