#include "Game/support/StillClouds.h"

namespace tarn::test {

void HoldCloudsAsPlaced(Play& play) {
    using namespace game;
    play.As(Inst(), [] {
        for (Inst cloud : With(obj::oNuvens)) {
            cloud[hspeed] = 0;
            cloud[x] = cloud[xstart];
            cloud[image_index] = 0;
            cloud[image_xscale] = 1;
            cloud[image_yscale] = 1;
            cloud[image_alpha] = 1;
        }
    });
}

void HoldTheLevelStill(Play& play) {
    using namespace game;
    HoldCloudsAsPlaced(play);
    play.As(Inst(), [] {
        fn::instance_deactivate_object(obj::oPlayer);
        fn::instance_deactivate_object(obj::oInimigoComum); // the parent of every enemy
        for (Inst any : With(all)) any[image_speed] = 0;
        for (const ObjectId spinning : {obj::oMoeda, obj::oMoedaEspecialPrimeira, obj::oMoedaEspecialSegunda,
                                        obj::oMoedaEspecialTerceira})
            for (Inst coin : With(spinning)) coin[image_index] = 0;
    });
}

} // namespace tarn::test
