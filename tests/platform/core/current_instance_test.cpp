// Instances reached through current(): the newest one alive, whatever order the others go in.
#include "platform/base/current_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <thread>

namespace {

struct MainOnly : platform::CurrentInstance<MainOnly> {
    explicit MainOnly(int n) : id(n) {}
    void leave() { stopBeingCurrent(); }
    int id;
};

struct Shared : platform::SharedCurrentInstance<Shared> {
    explicit Shared(int n) : id(n) { becomeCurrent(); }
    ~Shared() { stopBeingCurrent(); }
    void leave() { stopBeingCurrent(); }
    int id;
};

template <class T>
int currentId() {
    const T* t = T::current();
    return t ? t->id : 0;
}

// Three instances made in the order 1, 2, 3 and ended in each of the six orders: after every end
// the newest one still alive is current, and none once all have gone.
template <class T>
void newestAliveIsCurrentInEveryOrder() {
    std::array<int, 3> order{0, 1, 2};
    do {
        SCOPED_TRACE(::testing::Message() << "ended in the order " << order[0] + 1 << order[1] + 1 << order[2] + 1);
        std::array<std::optional<T>, 3> made;
        for (int i = 0; i < 3; ++i) made[i].emplace(i + 1);
        ASSERT_EQ(currentId<T>(), 3);
        for (int k : order) {
            made[k].reset();
            int newest = 0;
            for (int i = 0; i < 3; ++i)
                if (made[i]) newest = i + 1;
            EXPECT_EQ(currentId<T>(), newest);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CurrentInstance, TheNewestAliveIsCurrentWhateverOrderTheyGoIn) { newestAliveIsCurrentInEveryOrder<MainOnly>(); }

TEST(SharedCurrentInstance, TheNewestAliveIsCurrentWhateverOrderTheyGoIn) { newestAliveIsCurrentInEveryOrder<Shared>(); }

TEST(SharedCurrentInstance, OneThatStoppedBeingCurrentIsFoundByNoThreadWhileItLives) {
    Shared outer(1);
    {
        Shared inner(2);
        inner.leave();
        EXPECT_EQ(currentId<Shared>(), 1);
        const Shared* seen = nullptr;
        std::thread([&] { seen = Shared::current(); }).join();
        EXPECT_EQ(seen, &outer);
        Shared newer(3);
        EXPECT_EQ(currentId<Shared>(), 3);
    }
    EXPECT_EQ(currentId<Shared>(), 1);
}

// The frame loop and its scene stop being current at the start of their destructors, before
// they take themselves apart: one that has left is passed over while it still lives, and its
// destructor afterwards leaves the others as they are.
TEST(CurrentInstance, OneThatLeftEarlyIsPassedOverAndItsEndChangesNothing) {
    MainOnly outer(1);
    std::optional<MainOnly> middle(std::in_place, 2);
    {
        MainOnly inner(3);
        middle->leave();
        middle->leave();
        EXPECT_EQ(currentId<MainOnly>(), 3);
        inner.leave();
        EXPECT_EQ(currentId<MainOnly>(), 1);
        MainOnly newer(4);
        EXPECT_EQ(currentId<MainOnly>(), 4);
        middle.reset();
        EXPECT_EQ(currentId<MainOnly>(), 4);
    }
    EXPECT_EQ(currentId<MainOnly>(), 1);
}

}  // namespace
