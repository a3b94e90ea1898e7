#pragma once

#include <cstdint>
#include <memory>

namespace Quarn {

// The data of one show, reused from show to show. An entity copies what it is shown with when
// it is shown, so once the entity manager has let go of the data (a show waiting for its
// template keeps it, and the next show then gets new data) the same object serves the next
// show: shows every few frames make nothing on the heap.
template <class T> class ShowDataSlot {
public:
    // Made with its data, so that the first show in play takes nothing from the heap either.
    ShowDataSlot() : m_Data(std::make_shared<T>(0, 0)) {}

    // Data for entity `entityId` of type `typeId`, as a new T would hold.
    T& Next(int32_t entityId, int32_t typeId) {
        if (m_Data && m_Data.use_count() == 1) {
            *m_Data = T(entityId, typeId);
        } else {
            m_Data = std::make_shared<T>(entityId, typeId);
        }
        return *m_Data;
    }
    // The data Next made, to show.
    std::shared_ptr<const T> Share() const { return m_Data; }

private:
    std::shared_ptr<T> m_Data;
};

} // namespace Quarn
