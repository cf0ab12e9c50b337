# 10,000 trigger volumes in a grid, 4 units apart, crossed by 100 kinematic spheres that run
# along the rows at their own speeds, moved once a physics step: the layout of the Firebell side.
extends Spatial

const VOLUMES = 10000
const BODIES = 100
const SPACING = 4.0
const HALF = 1.0
const RADIUS = 0.5

var side = int(ceil(sqrt(VOLUMES)))
var bodies = []
var step = 0
var events = 0
var steps_timed = 0


func _ready():
    var box = BoxShape.new()
    box.extents = Vector3(HALF, HALF, HALF)
    for i in range(VOLUMES):
        var area = Area.new()
        var shape = CollisionShape.new()
        shape.shape = box
        area.add_child(shape)
        area.translation = Vector3((i % side) * SPACING, 0, (i / side) * SPACING)
        area.connect("body_entered", self, "_on_event")
        area.connect("body_exited", self, "_on_event")
        add_child(area)
    var sphere = SphereShape.new()
    sphere.radius = RADIUS
    for k in range(BODIES):
        var body = KinematicBody.new()
        var shape = CollisionShape.new()
        shape.shape = sphere
        body.add_child(shape)
        add_child(body)
        bodies.append(body)
        body.translation = where(k, 0)


func where(k, s):
    var length = side * SPACING
    var speed = 0.05 + 0.0013 * k
    var x = fmod(k * 1.7 + speed * s, length)
    var rows = max(1, VOLUMES / side)
    return Vector3(x - 1.5, 0.2 * (k % 3), ((k * 7) % int(rows)) * SPACING)


func _physics_process(_delta):
    step += 1
    for k in range(BODIES):
        bodies[k].translation = where(k, step)


func _on_event(_body):
    events += 1
