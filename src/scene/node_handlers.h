// Every node handler the keyword table names. Each takes the conversion, reads
// the rest of its node from the source and returns 0 to go on or nonzero to
// end the conversion (its message already recorded).
#pragma once

struct Conversion;

// Skipped nodes (scene/skip_node.cpp)
int SkipNode(Conversion& conv);
int SkipAsciiText(Conversion& conv);
int SkipWWWInline(Conversion& conv);
// A keyword in no row of the table: an extension node ("{" then "fields")
// is skipped with a warning, anything else ends the conversion.
int SkipExtensionNodeOrFail(Conversion& conv, const char* keyword);

// Grouping (scene/)
int CloseGroup(Conversion& conv);
int ConvertGroup(Conversion& conv);
int ConvertSwitch(Conversion& conv);
int ConvertLOD(Conversion& conv);
int ConvertSeparator(Conversion& conv);
int ConvertTransformSeparator(Conversion& conv);
int ConvertAnchorSeparator(Conversion& conv);
int ConvertAnchorTransformSeparator(Conversion& conv);
int ConvertDEF(Conversion& conv);
int ConvertUSE(Conversion& conv);
int ConvertRenderCulling(Conversion& conv);
int EndDEF(Conversion& conv);

// Transforms (scene/)
int ConvertTranslation(Conversion& conv);
int ConvertRotation(Conversion& conv);
int ConvertScale(Conversion& conv);
int ConvertTransform(Conversion& conv);
int ConvertMatrixTransform(Conversion& conv);

// Geometry (geometry/)
int ConvertCoordinate3(Conversion& conv);
int ConvertNormal(Conversion& conv);
int ConvertTextureCoordinate2(Conversion& conv);
int ConvertPointSet(Conversion& conv);
int ConvertIndexedLineSet(Conversion& conv);
int ConvertIndexedFaceSet(Conversion& conv);
int ConvertNormalBinding(Conversion& conv);
int ConvertMaterialBinding(Conversion& conv);
int ConvertShapeHints(Conversion& conv);

// Appearance and shapes (appearance/)
int ConvertMaterial(Conversion& conv);
int ConvertCube(Conversion& conv);
int ConvertSphere(Conversion& conv);
int ConvertCylinder(Conversion& conv);
int ConvertCone(Conversion& conv);
int ConvertTexture2(Conversion& conv);
int ConvertTexture2Transform(Conversion& conv);

// Lights and cameras (lights/)
int ConvertDirectionalLight(Conversion& conv);
int ConvertPointLight(Conversion& conv);
int ConvertSpotLight(Conversion& conv);
int ConvertPerspectiveCamera(Conversion& conv);
int ConvertOrthographicCamera(Conversion& conv);
