#include "framework/assets/MaterialAsset.h"

#include "engine/render/Texture.h"
#include "framework/assets/FieldReader.h"

#include <fmt/format.h>

namespace Framework {

namespace {

using Json = ReadContext::Json;

// A list of texture names: the layers of one texture array.
Engine::TexturePtr ReadLayers(const std::string& assetName, const Json& names, ReadContext& ctx) {
    std::vector<std::shared_ptr<const Engine::Texture>> layers;
    for (size_t i = 0; i < names.size(); ++i) {
        ctx.At(std::to_string(i), [&] {
            Engine::TexturePtr texture;
            FieldReader::Read(names[i], texture, ctx);
            if (!texture) {
                ctx.Fail("no texture");
            }
            layers.push_back(std::move(texture));
        });
    }
    Engine::TexturePtr array = Engine::Texture::Layered(std::move(layers), assetName);
    if (!array) {
        ctx.Fail("the layers of a texture array must all be one size");
    }
    return array;
}

Engine::MaterialPtr ReadMaterial(const std::string& assetName, const Json& doc, ReadContext& ctx) {
    if (!doc.is_object()) {
        ctx.Fail(std::string("expected an object, got ") + FieldReader::TypeName(doc));
    }
    std::string shader;
    if (!doc.contains("shader")) {
        ctx.Fail("material has no 'shader'");
    }
    ctx.At("shader", [&] { FieldReader::Read(doc["shader"], shader, ctx); });
    auto material = std::make_shared<Engine::Material>(shader, assetName);
    for (const auto& item : doc.items()) {
        // Named copies: lambdas below can't capture structured bindings on every compiler.
        const std::string& key = item.key();
        const auto& value = item.value();
        if (key == "shader") {
            continue;
        }
        ctx.At(key, [&] {
            if (key == "renderQueue") {
                int queue = 0;
                FieldReader::Read(value, queue, ctx);
                material->SetRenderQueue(queue);
            } else if (key == "properties") {
                if (!value.is_object()) {
                    ctx.Fail(std::string("expected an object, got ") + FieldReader::TypeName(value));
                }
                for (const auto& item : value.items()) {
                    // Named copies: lambdas below can't capture structured bindings on every compiler.
                    const std::string& name = item.key();
                    const auto& property = item.value();
                    ctx.At(name, [&] {
                        if (property.is_number()) {
                            float f = 0;
                            FieldReader::Read(property, f, ctx);
                            material->SetFloat(name, f);
                        } else if (property.is_array() && !property.empty() && property[0].is_string()) {
                            material->SetTexture(name, ReadLayers(assetName, property, ctx));
                        } else if (property.is_array()) {
                            Engine::Vector4 v;
                            FieldReader::Read(property, v, ctx);
                            material->SetVector(name, v);
                        } else if (property.is_string()) {
                            Engine::TexturePtr texture;
                            FieldReader::Read(property, texture, ctx);
                            material->SetTexture(name, texture);
                        } else {
                            ctx.Fail(std::string("a material property can't be ") +
                                     FieldReader::TypeName(property));
                        }
                    });
                }
            } else {
                ctx.Fail("unknown member '" + key + "'");
            }
        });
    }
    return material;
}

} // namespace

Engine::MaterialPtr MaterialAsset::Read(const std::string& assetName, const std::vector<uint8_t>& bytes,
                                        ReadContext& ctx) {
    // The material file has its own JSON paths; its faults are reported at the field that named it.
    ReadContext inner(ctx.GetRegistry(), ctx.GetResource());
    try {
        // With exceptions turned off, malformed text gives a discarded value, which has to be
        // tested before use.
        const Json doc = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
        if (doc.is_discarded()) {
            inner.Fail("not valid JSON");
        }
        Engine::MaterialPtr material = ReadMaterial(assetName, doc, inner);
        // The inner context ends with this call, so what it recorded has to be passed on; names
        // the caller already has aren't added twice.
        for (const std::string& dependency : inner.GetDependencies()) {
            ctx.AddDependency(dependency);
        }
        return material;
    } catch (const AssetFormatError& e) {
        // An empty path means the fault concerns the document as a whole and prints as "/". Fail
        // throws, so no return follows it.
        ctx.Fail(fmt::format("material {}: {}: {}", assetName,
                             e.GetJsonPath().empty() ? "/" : e.GetJsonPath(), e.what()));
    }
}

} // namespace Framework
